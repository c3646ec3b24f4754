// SPDX-License-Identifier: GPL-3.0-or-later
// The one drawing surface of the game: pen, brush and the few drawing operations of the
// pit, the piece and the side displays, written straight into a 32-bit picture.
#pragma once

#include "render/CoverMask.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <span>

// Pixel rules (everything clips to the picture):
// - LineTo steps along the longer axis, one pixel per step, from the pen up to but not
//   including the end; the other coordinate is start + round(step * d_minor / d_major) with
//   halves rounded away from the start. Equal axes step along x. A zero-length line draws nothing.
// - Rectangle(x1, y1, x2, y2) takes the box min(x)..max(x)-1 by min(y)..max(y)-1; an empty box
//   draws nothing. Its border pixels get the pen, the rest the brush unless the brush is clear.
// - FillRect covers the same box with the brush; with a clear brush it draws nothing.
// - Polygon fills each row from the top vertex down to the row above the bottom vertex,
//   between edge crossings (even-odd), every pixel from the left crossing rounded up to the
//   right crossing rounded down; then it outlines each edge with the LineTo rule. The pen
//   position stays where it was.
// - Draw(x, y, picture) copies the picture with its top-left pixel at (x, y).
// - DrawRows covers the whole picture with the pixels its source makes.
// With a cover mask the canvas paints front to back: only pixels the mask leaves free are
// painted (and then claimed), and Polygon outlines before it fills. Painting operations in the
// opposite order this way gives exactly the picture of painting them in order without a mask.
class TCanvas {
public:
    // Draws into image (converted to 32 bits if it is not), which must keep its size while
    // the canvas is in use.
    explicit TCanvas(QImage& image);

    // Pen colour of lines and outlines, a game colour $00BBGGRR.
    void SetPenColor(uint32_t colour);
    // Solid brush for fills, a game colour.
    void SetBrushColor(uint32_t colour);
    // The "no fill" brush: rectangles and polygons are outlines only.
    void SetBrushClear();

    // Sets the pen position without drawing.
    void MoveTo(int32_t x, int32_t y);
    // A one-pixel line from the pen position to (x, y) without its end pixel; the pen moves there.
    void LineTo(int32_t x, int32_t y);

    // Outline with the pen, inside with the brush; corners in either order.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The same box as Rectangle, all with the brush.
    void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // A closed polygon filled with the brush and outlined with the pen.
    void Polygon(std::span<const QPoint> points);
    // Copies a picture onto the canvas; same-sized pictures at (0, 0) copy as one block.
    void Draw(int32_t x, int32_t y, const QImage& picture);

    // Paints pixels made on request: source(y, x0, x1, out) writes pixels x0..x1-1 of row y
    // to out. Over a mask it is asked for the free pixels only.
    template <class Source> void DrawRows(const Source& source) {
        for (int64_t y = 0; bits_ && y < height_; ++y) {
            QRgb* row = Row(y);
            const auto paint = [&](int64_t a, int64_t b) { source(y, a, b, row + a); };
            if (mask_)
                mask_->ClaimSpan(y, 0, width_, paint);
            else
                paint(0, width_);
        }
    }

    // Paint front to back over this mask (the picture's size), or back to front with none.
    void SetMask(TCoverMask* mask) { mask_ = mask; }
    const TCoverMask* Mask() const { return mask_; }

    // The picture's size, for callers that fill or frame all of it.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    // The first pixel of row y.
    QRgb* Row(int64_t y) const {
        return reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_);
    }
    // Pixels x0..x1-1 of row y, clipped.
    void HLine(int64_t y, int64_t x0, int64_t x1, QRgb colour);
    // Pixels y0..y1-1 of column x, clipped.
    void VLine(int64_t x, int64_t y0, int64_t y1, QRgb colour);
    // The LineTo rule between two points, clipped.
    void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, QRgb colour);
    // The inside of a polygon with the brush, row by row.
    void FillPolygon(std::span<const QPoint> points);
    void FillBox(int64_t left, int64_t top, int64_t right, int64_t bottom, QRgb colour);
    // One pixel inside the picture, unless the mask has it already.
    void Plot(int64_t x, int64_t y, QRgb colour) {
        if (!mask_ || mask_->Claim(x, y)) Row(y)[x] = colour;
    }

    TCoverMask* mask_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    QRgb pen_ = 0xFF000000u;
    QRgb brush_ = 0xFFFFFFFFu;
    bool brushClear_ = false;
    int32_t penX_ = 0;
    int32_t penY_ = 0;
};
