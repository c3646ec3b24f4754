// SPDX-License-Identifier: GPL-3.0-or-later
// A widget that shows a picture drawn elsewhere; it never draws anything itself.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

class TPaintBox : public QWidget {
public:
    using QWidget::QWidget;
    // The drawing surface, kept at the widget's size by the owner.
    QImage Image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, Image);
    }
};
