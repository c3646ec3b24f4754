// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/TitlePicture.h"
#include "pictures/Lettering.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace {
const QColor PitRed(0xFF, 0x00, 0x00);

// A point of a 3 x 3 x 4 pit seen from above its centre, in design pixels of the 56 x 56
// square at the picture's left: the opening fills the square, deeper layers shrink.
QPointF PitPoint(double x, double y, double z) {
    const double shrink = 1.0 / (1.0 + 0.28 * z);
    const double cx = 30.0, cy = 30.0, half = 26.0;
    return {cx + (x / 1.5 - 1.0) * half * shrink, cy - (y / 1.5 - 1.0) * half * shrink};
}

void DrawPit(QPainter& p) {
    p.setPen(QPen(PitRed, 1.0));
    p.setBrush(Qt::NoBrush);
    for (int z = 0; z <= 4; ++z) {
        const QPointF a = PitPoint(0, 0, z), b = PitPoint(3, 3, z);
        p.drawRect(QRectF(QPointF(a.x(), b.y()), QPointF(b.x(), a.y())));
    }
    for (int i = 0; i <= 3; ++i) {
        p.drawLine(PitPoint(i, 0, 0), PitPoint(i, 0, 4));
        p.drawLine(PitPoint(i, 3, 0), PitPoint(i, 3, 4));
        p.drawLine(PitPoint(0, i, 0), PitPoint(0, i, 4));
        p.drawLine(PitPoint(3, i, 0), PitPoint(3, i, 4));
    }
}

// One settled cube: its near face, filled in the colour of its depth.
void DrawCube(QPainter& p, int x, int y, int z, const QColor& colour) {
    const QPointF a = PitPoint(x - 1, y - 1, z - 1), b = PitPoint(x, y, z - 1);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(colour);
    p.drawRect(QRectF(QPointF(a.x(), b.y()), QPointF(b.x(), a.y())));
}

void DrawName(QPainter& p) {
    QFont font = ArialOf(26);
    font.setBold(true);
    p.setFont(font);
    const QRectF box(64, 4, 158, 34);
    p.setPen(QColor(0x60, 0x20, 0x00));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, QStringLiteral("3D-Kavorn"));
    p.setPen(TextOrange);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("3D-Kavorn"));
    font.setBold(false);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRectF(64, 38, 158, 18), Qt::AlignCenter, QStringLiteral("für Linux"));
}
} // namespace

QImage DrawTitlePicture(double scale, double devicePixelRatio) {
    const double pixels = scale * devicePixelRatio;
    QImage image(static_cast<int>(std::lround(TitlePictureWidth * pixels)),
                 static_cast<int>(std::lround(TitlePictureHeight * pixels)), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(pixels, pixels);
        DrawPit(p);
        // Deeper cubes first, so nearer ones are drawn over them.
        DrawCube(p, 1, 1, 4, QColor(0xFF, 0x00, 0xFF));
        DrawCube(p, 2, 1, 4, QColor(0xFF, 0x00, 0xFF));
        DrawCube(p, 3, 1, 4, QColor(0xFF, 0x00, 0xFF));
        DrawCube(p, 1, 2, 4, QColor(0xFF, 0x00, 0x80));
        DrawCube(p, 3, 3, 4, QColor(0xFF, 0x00, 0x80));
        DrawCube(p, 1, 1, 3, QColor(0x80, 0x00, 0x80));
        DrawCube(p, 1, 2, 3, QColor(0x80, 0x00, 0x80));
        DrawName(p);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
