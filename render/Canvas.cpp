// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Canvas.h"

#include "render/Colour.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// n pixels of one colour from p on, in sixteen-byte stores where the processor has them: the
// compiler does not vectorise the plain loop at -O2, and an empty pit's black ground then takes
// three to four times as long (BM_Render with fill 0, gradient 0, in bench/render_bench.cpp).
void FillPixels(QRgb* p, int64_t n, QRgb colour) {
#if defined(__SSE2__)
    // From 8 pixels on, the run is long enough for the closing store at end - 4 to stay inside it;
    // shorter runs go to the plain loop below.
    if (n >= 8) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
        QRgb* const end = p + n;
        for (; p + 16 <= end; p += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), four);
        }
        for (; p + 4 <= end; p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
        // The last one to three pixels are covered by a store that ends exactly at end and
        // overlaps pixels already holding the same colour. With n = 23 the loops write 0..19 and
        // this one writes 19..22.
        if (p < end) _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
        return;
    }
#endif
    for (int64_t i = 0; i < n; ++i) p[i] = colour;
}

// Rounds towards minus infinity, where C++ division rounds towards zero: -7 / 2 gives -3 with
// remainder -1, which is corrected to -4. This keeps the remainder n - q * d in 0..d-1 for
// crossings left of the picture too.
int64_t FloorDiv(int64_t n, int64_t d) { // d > 0
    int64_t q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

// Where an edge crosses a row: the last pixel at or left of it, the first at or right of it.
struct TCrossing {
    // Both are the same when the edge meets the row exactly on a pixel, otherwise Ceil is Floor +
    // 1.
    int64_t Floor;
    int64_t Ceil;
    bool operator<(const TCrossing& o) const {
        return Floor != o.Floor ? Floor < o.Floor : Ceil < o.Ceil;
    }
};

// An edge walked row by row: its crossing is Q + R / D exactly, with 0 <= R < D.
struct TEdgeWalk {
    // Bottom is exclusive, so where one edge ends and the next goes on downwards, the shared
    // corner's row counts one crossing, not two.
    int64_t Top, Bottom; // rows Top..Bottom-1
    int64_t Q, R, D;
    int64_t StepQ, StepR; // the change per row, split the same way
};

} // namespace

// The canvas keeps a raw pointer into the image, so the image must outlive it and keep its buffer.
// An image of another depth is replaced in the caller's own variable, so the drawing lands there.
TCanvas::TCanvas(QImage& image) {
    if (image.isNull()) return;
    if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
    bits_ = image.bits();
    stride_ = image.bytesPerLine();
    width_ = image.width();
    height_ = image.height();
}

void TCanvas::SetPenColor(uint32_t colour) {
    pen_ = ToQRgb(colour);
}

void TCanvas::SetBrushColor(uint32_t colour) {
    brush_ = ToQRgb(colour);
    brushClear_ = false;
}

void TCanvas::SetBrushClear() {
    brushClear_ = true;
}

void TCanvas::MoveTo(int32_t x, int32_t y) {
    penX_ = x;
    penY_ = y;
}

// The end point itself is not painted, only remembered as the next start, so joined lines paint
// each joint once.
void TCanvas::LineTo(int32_t x, int32_t y) {
    Line(penX_, penY_, x, y, pen_);
    penX_ = x;
    penY_ = y;
}

// Paints columns x0..x1-1 of row y, clipped to the picture. With a mask, ClaimSpan decides which
// runs are painted and hands them over as picture columns, hence the offsets from the row's start.
void TCanvas::HLine(int64_t y, int64_t x0, int64_t x1, QRgb colour) {
    if (y < 0 || y >= height_) return;
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width_);
    if (x0 >= x1) return;
    QRgb* row = Row(y);
    if (mask_)
        mask_->ClaimSpan(y, x0, x1,
                         [&](int64_t a, int64_t b) { FillPixels(row + a, b - a, colour); });
    else
        FillPixels(row + x0, x1 - x0, colour);
}

void TCanvas::VLine(int64_t x, int64_t y0, int64_t y1, QRgb colour) {
    if (x < 0 || x >= width_) return;
    y0 = std::max<int64_t>(y0, 0);
    y1 = std::min<int64_t>(y1, height_);
    for (int64_t y = y0; y < y1; ++y) Plot(x, y, colour);
}

void TCanvas::FillBox(int64_t left, int64_t top, int64_t right, int64_t bottom, QRgb colour) {
    top = std::max<int64_t>(top, 0);
    bottom = std::min<int64_t>(bottom, height_);
    for (int64_t y = top; y < bottom; ++y) HLine(y, left, right, colour);
}

// Paints from the first point up to, but not including, the second; a line of no length paints
// nothing. Straight lines go to HLine and VLine, the others are stepped along their longer axis
// with whole numbers only.
void TCanvas::Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, QRgb colour) {
    if (!bits_) return;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        if (y0 < 0 || y0 >= height_) return;
        // HLine wants its start on the left and its end exclusive. Going left from 10 to 5 must
        // paint 10 down to 6, which is the span 6..11.
        if (dx > 0)
            HLine(y0, x0, x1, colour);
        else
            HLine(y0, x1 + 1, x0 + 1, colour);
        return;
    }
    if (dx == 0) {
        if (x0 < 0 || x0 >= width_) return;
        if (dy > 0)
            VLine(x0, y0, y1, colour);
        else
            VLine(x0, y1 + 1, y0 + 1, colour);
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t m = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int64_t minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const int64_t major0 = xMajor ? x0 : y0;
    const int64_t minor0 = xMajor ? y0 : x0;
    const int64_t majorLimit = xMajor ? width_ : height_;
    const int64_t minorLimit = xMajor ? height_ : width_;

    // Steps [lo, hi) whose major coordinate lies inside the picture.
    int64_t lo = 0, hi = n;
    if (majorStep > 0) {
        // Steps outside the picture are skipped by arithmetic, not walked. Going left from x = 105
        // in a picture 100 wide, lo becomes 6, whose pixel is 99.
        lo = std::max(lo, -major0);
        hi = std::min(hi, majorLimit - major0);
    } else {
        lo = std::max(lo, major0 - majorLimit + 1);
        hi = std::min(hi, major0 + 1);
    }
    if (lo >= hi) return;

    // Minor offset of step i: floor((2 i m + n) / 2n), kept as quotient and remainder.
    const int64_t twoN = 2 * n;
    // The product can pass 64 bits, as both factors come from differences of 32-bit coordinates.
    // Adding n rounds to the nearest pixel: from (0,0) to (5,2) the remainder starts at 5 of 10
    // and the rows come out as 0, 0, 1, 1, 2.
    const __int128 start = static_cast<__int128>(2 * m) * lo + n;
    int64_t q = static_cast<int64_t>(start / twoN);
    int64_t r = static_cast<int64_t>(start % twoN);
    for (int64_t i = lo; i < hi; ++i) {
        const int64_t minor = minor0 + minorStep * q;
        if (minor >= 0 && minor < minorLimit) {
            const int64_t major = major0 + majorStep * i;
            if (xMajor)
                Plot(major, minor, colour);
            else
                Plot(minor, major, colour);
        }
        r += 2 * m;
        // One subtraction is enough, because m is at most n and so the remainder grows by at most
        // twoN.
        if (r >= twoN) {
            r -= twoN;
            ++q;
        }
    }
}

// Takes the corners in either order; the right column and bottom row are exclusive. Rectangle(0,
// 0, 4, 3) has its border on columns 0 and 3 and rows 0 and 2, and fills columns 1..2 of row 1.
// Border and filling share no pixel, so their order does not matter, with a mask or without.
void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!bits_) return;
    const int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    if (!brushClear_) FillBox(left + 1, top + 1, right - 1, bottom - 1, brush_);
    HLine(top, left, right, pen_);
    if (bottom - 1 > top) HLine(bottom - 1, left, right, pen_);
    VLine(left, top + 1, bottom - 1, pen_);
    if (right - 1 > left) VLine(right - 1, top + 1, bottom - 1, pen_);
}

void TCanvas::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!bits_ || brushClear_) return;
    FillBox(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), brush_);
}

void TCanvas::Polygon(std::span<const QPoint> points) {
    if (!bits_ || points.size() < 2) return;
    const size_t n = points.size();
    // Front to back the outline comes first, as it lies over the fill.
    if (!brushClear_ && !mask_) FillPolygon(points);
    // The modulo closes the outline; each line leaves out its end, which the next one paints as
    // its start.
    for (size_t i = 0; i < n; ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % n];
        Line(a.x(), a.y(), b.x(), b.y(), pen_);
    }
    if (!brushClear_ && mask_) FillPolygon(points);
}

// Fills by the even-odd rule, row by row, between pairs of edge crossings. Needs at least one
// point, which Polygon ensures. Row ymax is left to the outline.
void TCanvas::FillPolygon(std::span<const QPoint> points) {
    const size_t n = points.size();
    int64_t ymin = points[0].y(), ymax = points[0].y();
    for (const QPoint& p : points) {
        ymin = std::min<int64_t>(ymin, p.y());
        ymax = std::max<int64_t>(ymax, p.y());
    }
    const int64_t first = std::max<int64_t>(ymin, 0);
    const int64_t last = std::min<int64_t>(ymax, height_); // exclusive
    if (first >= last) return;

    TEdgeWalk smallEdges[16];
    TCrossing smallCrossings[16];
    std::vector<TEdgeWalk> largeEdges;
    std::vector<TCrossing> largeCrossings;
    TEdgeWalk* edges = smallEdges;
    TCrossing* crossings = smallCrossings;
    if (n > 16) {
        largeEdges.resize(n);
        largeCrossings.resize(n);
        edges = largeEdges.data();
        crossings = largeCrossings.data();
    }
    size_t edgeCount = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % n];
        // A level edge crosses no row at a single place, and its height of 0 would be the divisor
        // below.
        if (a.y() == b.y()) continue;
        const bool down = a.y() < b.y();
        TEdgeWalk& e = edges[edgeCount++];
        e.Top = down ? a.y() : b.y();
        e.Bottom = down ? b.y() : a.y();
        const int64_t xt = down ? a.x() : b.x(), xb = down ? b.x() : a.x();
        e.D = e.Bottom - e.Top;
        const int64_t dx = xb - xt;
        // An edge that begins above the picture is moved straight to the first visible row. From
        // (10,-4) to (3,6), row 0 gives 72 / 10, so Q = 7 and R = 2; the step of -7 / 10 splits
        // into -1 and 3, and row 1 gives 6 and 5, that is 6.5.
        const int64_t num = xt * e.D + (std::max(e.Top, first) - e.Top) * dx;
        e.Q = FloorDiv(num, e.D);
        e.R = num - e.Q * e.D;
        e.StepQ = FloorDiv(dx, e.D);
        e.StepR = dx - e.StepQ * e.D;
    }
    for (int64_t y = first; y < last; ++y) {
        size_t count = 0;
        for (size_t i = 0; i < edgeCount; ++i) {
            TEdgeWalk& e = edges[i];
            if (y < e.Top || y >= e.Bottom) continue;
            // Insertion keeps the few crossings of a row sorted.
            const TCrossing c{e.Q, e.Q + (e.R != 0 ? 1 : 0)};
            size_t j = count++;
            for (; j > 0 && c < crossings[j - 1]; --j) crossings[j] = crossings[j - 1];
            crossings[j] = c;
            // The walk advances only on rows the edge covers, which matches its start at the first
            // such row. R and StepR are both below D, so one carry suffices.
            e.Q += e.StepQ;
            e.R += e.StepR;
            if (e.R >= e.D) {
                e.R -= e.D;
                ++e.Q;
            }
        }
        // Pixels exactly on an edge belong to the span; the + 1 turns the last one into HLine's
        // exclusive end. Crossings at 4.2 and 4.7 give 5..5, which is empty, as no pixel lies
        // between them.
        for (size_t i = 0; i + 1 < count; i += 2)
            HLine(y, crossings[i].Ceil, crossings[i + 1].Floor + 1, brush_);
    }
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage& picture) {
    if (!bits_ || picture.isNull()) return;
    QImage converted;
    const QImage* source = &picture;
    if (picture.format() != QImage::Format_RGB32) {
        converted = picture.convertToFormat(QImage::Format_RGB32);
        source = &converted;
    }
    // One block copy needs equal strides, since it takes the row padding along, and no mask, which
    // must be asked row by row.
    if (!mask_ && x == 0 && y == 0 && source->width() == width_ && source->height() == height_ &&
        source->bytesPerLine() == stride_) {
        std::memcpy(bits_, source->constBits(), static_cast<size_t>(stride_) * height_);
        return;
    }
    // Clipped in 64 bits, so that a large x plus the width cannot overflow.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + source->width(), width_);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + source->height(), height_);
    if (left >= right || top >= bottom) return;
    for (int64_t row = top; row < bottom; ++row) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source->constScanLine(static_cast<int>(row - y)));
        QRgb* to = Row(row);
        // Takes picture columns and shifts them by x for the source: with x = -3, column 0 reads
        // source pixel 3.
        const auto copy = [&](int64_t a, int64_t b) {
            std::memcpy(to + a, from + (a - x), static_cast<size_t>(b - a) * sizeof(QRgb));
        };
        if (mask_)
            mask_->ClaimSpan(row, left, right, copy);
        else
            copy(left, right);
    }
}
