// SPDX-License-Identifier: GPL-3.0-or-later
// Painting and clicking of the coloured panels.
#include "windows/ColourPanel.h"

#include "render/Colour.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

// One ring along the edge of `r`: the bottom-right colour owns the right column and the bottom
// row, both corners on that side included.
void Ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() < 1 || r.height() < 1) return;
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
}

// Rings of a bevel, from the outside in; `r` shrinks past them.
void Bevel(QPainter& p, QRect& r, TBevel bevel, int width) {
    if (bevel == TBevel::None) return;
    const bool raised = bevel == TBevel::Raised;
    for (int k = 0; k < width; ++k) {
        Ring(p, r, raised ? BtnHighlight : BtnShadow, raised ? BtnShadow : BtnHighlight);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

void PaintPanel(QImage& image, const TPanelLook& look) {
    QPainter p(&image);
    QRect r = image.rect();
    if (look.SingleBorder) {
        Ring(p, r, BtnShadow, BtnHighlight);
        r.adjust(1, 1, -1, -1);
        Ring(p, r, Btn3DDkShadow, Btn3DLight);
        r.adjust(1, 1, -1, -1);
    }
    Bevel(p, r, look.BevelOuter, look.BevelWidth);
    Bevel(p, r, look.BevelInner, 1);
    if (r.isValid()) p.fillRect(r, QColor::fromRgb(ToQRgb(look.Color)));
}

TColourPanel::TColourPanel(const TPanelLook& look, QWidget* parent) : QWidget(parent), Look(look) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColourPanel::SetColor(uint32_t color) {
    Look.Color = color & 0x00FFFFFFu;
    update();
}

void TColourPanel::SetBevelOuter(TBevel bevel, int width) {
    Look.BevelOuter = bevel;
    Look.BevelWidth = width;
    update();
}

void TColourPanel::paintEvent(QPaintEvent*) {
    // Drawn at the panel's own pixels; on a denser screen each one is simply enlarged, so the
    // edges stay sharp.
    QImage picture(size(), QImage::Format_RGB32);
    PaintPanel(picture, Look);
    QPainter(this).drawImage(rect(), picture);
}

void TColourPanel::mousePressEvent(QMouseEvent* event) {
    Pressed = event->button() == Qt::LeftButton;
    event->accept(); // the panel under a child panel never sees the child's clicks
}

void TColourPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = Pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    Pressed = false;
    event->accept();
    if (click) emit Click(this);
}
