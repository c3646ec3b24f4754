// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TitleLabel.h"

#include <QPainter>
#include <QStyle>

// Draws the pixmap unscaled, placed in contentsRect() by alignment and layout direction, without
// asking for the enabled state; a null pixmap draws nothing.
void TTitleLabel::paintEvent(QPaintEvent*) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) return;
    QPainter p(this);
    const QRect place = QStyle::alignedRect(
        layoutDirection(), alignment(), picture.deviceIndependentSize().toSize(), contentsRect());
    p.drawPixmap(place.topLeft(), picture);
}
