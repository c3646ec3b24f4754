// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture's place at the top of the right column. A label greys its picture out while
// its window is disabled (during a name entry); this one shows it the same either way.
#pragma once

#include <QLabel>

class TTitleLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
