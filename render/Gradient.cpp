// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Gradient.h"

#include "render/Colour.h"
#include "render/Projektion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A ring's outline: columns Left..Right-1, rows Top..Bottom-1.
struct TRing {
    int32_t Left, Top, Right, Bottom;
    QRgb Colour;
};

// The rings in the order they are drawn, the last one over a pixel wins. The longer side
// shrinks to the shorter first, then both together; past the middle the corners cross over
// and the rings grow outwards again, from black to bright blue.
std::vector<TRing> Rings(int32_t w, int32_t h) {
    std::vector<TRing> rings;
    int32_t u = w - 1, v = h - 1;
    do {
        // The outer half of the steps comes out far above 255, not drawn: its shade is not
        // worked out (510 u >= 257 w means a shade of 257 or more, whatever the rounding).
        const int64_t along = h <= w ? u : v, side = h <= w ? w : h;
        if (510 * along < 257 * side) {
            const long double share =
                h <= w ? 2 * static_cast<long double>(u) / w : 2 * static_cast<long double>(v) / h;
            const int32_t t = TProjektion::RoundHalfEven(share * 255);
            // An outline from (w - u, h - v) to (u, v), whichever corner lies further left or up.
            const int32_t left = std::min(w - u, u), right = std::max(w - u, u);
            const int32_t top = std::min(h - v, v), bottom = std::max(h - v, v);
            if (t <= 255 && left < right && top < bottom)
                rings.push_back({left, top, right, bottom,
                                 ToQRgb(0x00FF0000u - static_cast<uint32_t>(t) * 0x10000u)});
        }
        if (u > v)
            --u;
        else if (u < v)
            --v;
        else {
            --u;
            --v;
        }
    } while (u > 0 && v > 0);
    return rings;
}

} // namespace

void DrawGradient(QImage& ground) {
    const int32_t w = ground.width(), h = ground.height();
    if (w <= 0 || h <= 0) return;
    const std::vector<TRing> rings = Rings(w, h);
    // Every ring's outline is its own mirror image about the middle column and about the
    // middle row (its right column is w - 1 - Left, its bottom row h - 1 - Top), so the whole
    // picture is too: only the top-left quarter is worked out, the rest is copied from it,
    // each row and its mirror row while the row is still in the cache.
    const int32_t halfW = (w + 1) / 2, halfH = (h + 1) / 2;
    for (int32_t y = 0; y < halfH; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
        std::fill_n(row, halfW, ToQRgb(ColourBlack));
        // In the top half a ring crosses row y when it starts at or above it; on its top row
        // it reaches past the middle, below that only its left column lies in this quarter.
        for (const TRing& r : rings) {
            if (r.Top > y) continue;
            if (r.Top == y)
                std::fill(row + r.Left, row + halfW, r.Colour);
            else
                row[r.Left] = r.Colour;
        }
        std::reverse_copy(row, row + (w - halfW), row + halfW);
        if (h - 1 - y != y)
            std::memcpy(ground.scanLine(h - 1 - y), row, static_cast<size_t>(w) * sizeof(QRgb));
    }
}

TGradientPixels::TGradientPixels(int32_t w, int32_t h)
    : width_(w), height_(h), halfW_((w + 1) / 2), halfH_((h + 1) / 2) {
    if (w <= 0 || h <= 0) return;
    const std::vector<TRing> rings = Rings(w, h);
    // In the top-left quarter a ring is its top row from its left column on, and its left
    // column below that (see DrawGradient); the rest of the picture mirrors the quarter.
    // The marks are sorted by column and by row, each line's in drawing order.
    columnStart_.assign(static_cast<size_t>(halfW_) + 1, 0);
    rowStart_.assign(static_cast<size_t>(halfH_) + 1, 0);
    for (const TRing& r : rings) {
        if (r.Left >= halfW_) continue;
        ++columnStart_[r.Left + 1];
        if (r.Top < halfH_) ++rowStart_[r.Top + 1];
    }
    for (size_t i = 1; i < columnStart_.size(); ++i) columnStart_[i] += columnStart_[i - 1];
    for (size_t i = 1; i < rowStart_.size(); ++i) rowStart_[i] += rowStart_[i - 1];
    columnMarks_.resize(columnStart_.back());
    rowMarks_.resize(rowStart_.back());
    std::vector<size_t> columnNext(columnStart_.begin(), columnStart_.end() - 1);
    std::vector<size_t> rowNext(rowStart_.begin(), rowStart_.end() - 1);
    for (const TRing& r : rings) {
        const int32_t order = static_cast<int32_t>(colours_.size());
        colours_.push_back(r.Colour);
        if (r.Left >= halfW_) continue;
        columnMarks_[columnNext[r.Left]++] = {r.Top, order};
        if (r.Top < halfH_) rowMarks_[rowNext[r.Top]++] = {r.Left, order};
    }
}

int32_t TGradientPixels::RingAt(int32_t x, int32_t y) const {
    // The last ring drawn over the pixel: one whose left column passes it below the ring's
    // top row, or one whose top row reaches it from the left.
    int32_t ring = -1;
    for (size_t i = columnStart_[x]; i < columnStart_[x + 1]; ++i)
        if (columnMarks_[i].At < y) ring = std::max(ring, columnMarks_[i].Order);
    for (size_t i = rowStart_[y]; i < rowStart_[y + 1]; ++i)
        if (rowMarks_[i].At <= x) ring = std::max(ring, rowMarks_[i].Order);
    return ring;
}

void TGradientPixels::Row(int32_t y, int32_t x0, int32_t x1, QRgb* out) const {
    const int32_t qy = y < halfH_ ? y : height_ - 1 - y;
    for (int32_t x = x0; x < x1; ++x) {
        const int32_t ring = RingAt(x < halfW_ ? x : width_ - 1 - x, qy);
        *out++ = ring < 0 ? ToQRgb(ColourBlack) : colours_[static_cast<size_t>(ring)];
    }
}
