// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SpielFlaeche.h"

#include "render/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstring>

// Keeps one picture, Screen, and blits it whenever Qt asks for a repaint. Screen is filled in two
// ways: Present makes it share the given picture's pixels and raises PresentCount, while
// CopyToScreen gives it a separate copy to draw on and leaves the count alone. Of the two, only
// Present schedules the repaint; after CopyToScreen the caller must call update once its drawing
// is done.
TSpielFlaeche::TSpielFlaeche(QWidget* parent) : QWidget(parent) {
    // Qt then leaves the background uncleared, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TSpielFlaeche::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5 a width of 333 gives 499.5, rounded to 500.
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void TSpielFlaeche::Layout(const QRect& rect) {
    setGeometry(rect);
    if (Projektion) {
        const QSize size = DeviceSize();
        Projektion->Init(size.width(), size.height());
    }
}

bool TSpielFlaeche::Fits(const QImage& picture) const {
    return !picture.isNull() && picture.size() == DeviceSize() &&
           picture.devicePixelRatio() == devicePixelRatioF();
}

void TSpielFlaeche::Present(const QImage& picture) {
    Screen = picture; // the last holder of Screen's own memory gives it back here
    ++PresentCount;
    update();
}

void TSpielFlaeche::CopyToScreen(const QImage& picture) {
    screenMemory_.Shape(Screen, picture.size());
    if (Screen.isNull()) return;
    Screen.setDevicePixelRatio(picture.devicePixelRatio());
    TCanvas canvas(Screen);
    canvas.Draw(0, 0, picture);
}

bool TSpielFlaeche::Shows(const QImage& picture) const {
    if (Screen.isNull() || Screen.size() != picture.size() || Screen.format() != picture.format())
        return false;
    // The same buffer, as after Present: no need to compare pixels.
    if (Screen.constBits() == picture.constBits()) return true;
    // Compares only the pixel bytes of a row, since padding at its end may differ.
    const size_t lineBytes = static_cast<size_t>(Screen.width()) * (Screen.depth() / 8);
    for (int y = 0; y < Screen.height(); ++y)
        if (std::memcmp(Screen.constScanLine(y), picture.constScanLine(y), lineBytes) != 0)
            return false;
    return true;
}

void TSpielFlaeche::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), Screen);
    // A view taller than its picture (the detached window made taller) is black below it.
    const QSizeF shown = Screen.deviceIndependentSize();
    if (shown.height() < height())
        painter.fillRect(QRectF(0, shown.height(), width(), height() - shown.height()), Qt::black);
    if (shown.width() < width())
        painter.fillRect(QRectF(shown.width(), 0, width() - shown.width(), height()), Qt::black);
}
