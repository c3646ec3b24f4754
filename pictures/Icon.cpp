// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/Icon.h"
#include "pictures/TitlePicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The pit's square in the title picture's design pixels: centred on the pit, 56 wide.
constexpr double PitLeft = 2.0, PitTop = 2.0, PitSide = 56.0;
} // namespace

QImage DrawIcon(int size) {
    const double scale = size / PitSide;
    const QImage title = DrawTitlePicture(scale, 1.0);
    const QImage square = title.copy(qRound(PitLeft * scale), qRound(PitTop * scale), size, size);
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    const double radius = size / 8.0;
    rounded.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    p.setClipPath(rounded);
    p.drawImage(0, 0, square);
    p.end();
    return icon;
}
