// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/PausePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// A small generator with a fixed seed, so the stars, clouds and the tree come out the same at
// every start and at every size.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : State(seed) {}
    // A number from lo up to (not including) hi.
    double Between(double lo, double hi) {
        State = State * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(State >> 8) / double(1u << 24);
    }

private:
    uint32_t State;
};

const QRectF Whole(0, 0, PausePictureWidth, PausePictureHeight);
// The sun has just gone down behind the far ridge, right of the tree.
const QPointF SunCentre(292, 212);
const QColor TreeColour(12, 6, 12);

void PaintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 225);
    sky.setColorAt(0.00, QColor(6, 12, 48));
    sky.setColorAt(0.22, QColor(18, 34, 104));
    sky.setColorAt(0.45, QColor(70, 58, 136));
    sky.setColorAt(0.64, QColor(170, 80, 116));
    sky.setColorAt(0.79, QColor(234, 120, 60));
    sky.setColorAt(0.91, QColor(250, 170, 74));
    sky.setColorAt(1.00, QColor(255, 210, 116));
    p.fillRect(Whole, sky);
    // The glow around the place where the sun went down.
    QRadialGradient glow(SunCentre, 170);
    glow.setColorAt(0.00, QColor(255, 240, 180, 235));
    glow.setColorAt(0.18, QColor(255, 196, 104, 140));
    glow.setColorAt(0.55, QColor(255, 150, 70, 40));
    glow.setColorAt(1.00, QColor(255, 130, 60, 0));
    p.fillRect(Whole, glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 176));
    p.drawEllipse(SunCentre, 11, 11);
}

// The first stars in the deep blue above.
void PaintStars(QPainter& p) {
    Scatter s(1997);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const double x = s.Between(0, PausePictureWidth);
        const double y = s.Between(2, 72);
        const double r = s.Between(0.35, 0.85);
        const int alpha = int(s.Between(90, 230) * (1.0 - y / 90.0));
        p.setBrush(QColor(255, 248, 226, alpha));
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

struct CloudBand {
    QPointF Base; // middle of the cloud's flat underside
    double Width, Height;
    QColor Top, Lit; // the shaded top and the underside lit by the low sun
    uint32_t Seed;
};

// One cloud: a row of puffs on a flat base, shaded from the top down and with a bright rim
// along its underside, where the sun below the horizon lights it.
void PaintCloud(QPainter& p, const CloudBand& c) {
    Scatter s(c.Seed);
    QPainterPath puffs;
    puffs.setFillRule(Qt::WindingFill);
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        const double t = (i + 0.5) / count;
        const double swell = std::sin(t * std::numbers::pi);
        const double ry = c.Height * (0.2 + 0.8 * swell) * s.Between(0.55, 1.15);
        const double rx = c.Width / count * s.Between(0.9, 1.8);
        const double cx = c.Base.x() + (t - 0.5) * c.Width + s.Between(-4, 4);
        puffs.addEllipse(QPointF(cx, c.Base.y() - ry * 0.35), rx, ry);
    }
    QPainterPath below;
    below.addRect(
        QRectF(c.Base.x() - c.Width, c.Base.y() - 3 * c.Height, 2 * c.Width, 3 * c.Height));
    const QPainterPath shape = puffs.simplified().intersected(below);

    p.fillPath(shape, c.Lit);
    QLinearGradient shade(0, c.Base.y() - c.Height, 0, c.Base.y());
    QColor edge = c.Lit;
    shade.setColorAt(0.0, c.Top);
    shade.setColorAt(0.65, c.Top.lighter(125));
    edge.setAlpha(200);
    shade.setColorAt(1.0, edge);
    p.fillPath(shape.intersected(shape.translated(0, -2.2)), shade);
}

void PaintClouds(QPainter& p) {
    const CloudBand clouds[] = {
        {{92, 46}, 150, 13, QColor(40, 38, 100), QColor(222, 120, 150), 11},
        {{330, 70}, 120, 12, QColor(52, 44, 114), QColor(240, 138, 132), 23},
        {{214, 110}, 200, 20, QColor(84, 56, 122), QColor(255, 156, 96), 37},
        {{52, 136}, 120, 14, QColor(116, 64, 118), QColor(255, 170, 96), 41},
        {{322, 152}, 160, 16, QColor(150, 74, 106), QColor(255, 206, 128), 53},
        {{168, 172}, 110, 9, QColor(184, 90, 94), QColor(255, 214, 140), 67},
    };
    for (const CloudBand& c : clouds) PaintCloud(p, c);
}

void PaintHills(QPainter& p) {
    // A hazy far ridge, behind which the sun has set.
    QPainterPath far;
    far.moveTo(0, 212);
    far.cubicTo(70, 198, 140, 214, 200, 208);
    far.cubicTo(250, 203, 320, 206, 400, 200);
    far.lineTo(400, 270);
    far.lineTo(0, 270);
    far.closeSubpath();
    QLinearGradient haze(0, 198, 0, 240);
    haze.setColorAt(0.0, QColor(96, 44, 70));
    haze.setColorAt(1.0, QColor(52, 24, 46));
    p.fillPath(far, haze);

    // The dark hill in front, with the tree on its crest.
    QPainterPath hill;
    hill.moveTo(0, 232);
    hill.cubicTo(40, 206, 86, 188, 128, 187);
    hill.cubicTo(176, 186, 226, 214, 292, 226);
    hill.cubicTo(336, 234, 372, 236, 400, 236);
    hill.lineTo(400, 270);
    hill.lineTo(0, 270);
    hill.closeSubpath();
    QLinearGradient dusk(0, 186, 0, 270);
    dusk.setColorAt(0.0, QColor(30, 14, 28));
    dusk.setColorAt(1.0, QColor(8, 4, 8));
    p.fillPath(hill, dusk);
}

// One limb of the tree and, while depth lasts, the limbs that grow from its end. Angles are
// measured from the horizontal, upwards positive.
void PaintBranch(QPainter& p, Scatter& s, QPointF from, double angle, double length, double width,
                 int depth) {
    const QPointF to = from + QPointF(std::cos(angle), -std::sin(angle)) * length;
    p.setPen(QPen(TreeColour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    if (depth == 0) return;
    const int children = depth >= 5 ? 2 : (s.Between(0, 1) < 0.45 ? 3 : 2);
    for (int i = 0; i < children; ++i) {
        const double side = i - (children - 1) / 2.0;
        // Outer limbs droop a little towards the horizontal, as on an old tree.
        const double droop = 0.08 * (std::numbers::pi / 2 - angle);
        const double turn = side * s.Between(0.38, 0.62) + s.Between(-0.14, 0.14) + droop;
        PaintBranch(p, s, to, angle + turn, length * s.Between(0.66, 0.8), width * 0.64, depth - 1);
    }
}

void PaintTree(QPainter& p) {
    Scatter s(4711);
    const QPointF root(126, 190);
    // The trunk leans a little and forks twice low down.
    const QPointF fork = root + QPointF(-2, -30);
    p.setPen(QPen(TreeColour, 6.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(root + QPointF(0, 4), fork);
    const double up = std::numbers::pi / 2;
    PaintBranch(p, s, fork, up + 0.42, 26, 4.2, 8);
    PaintBranch(p, s, fork, up - 0.2, 32, 4.6, 8);
    PaintBranch(p, s, fork + QPointF(0.5, 10), up - 0.95, 19, 2.8, 6);
}

} // namespace

QImage DrawPausePicture(double scale, double devicePixelRatio) {
    const double factor = scale * devicePixelRatio;
    QImage image(std::max(1, qRound(PausePictureWidth * factor)),
                 std::max(1, qRound(PausePictureHeight * factor)), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(double(image.width()) / PausePictureWidth,
                double(image.height()) / PausePictureHeight);
        PaintSky(p);
        PaintStars(p);
        PaintClouds(p);
        PaintHills(p);
        PaintTree(p);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
