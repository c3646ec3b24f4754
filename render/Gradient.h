// SPDX-License-Identifier: GPL-3.0-or-later
// The blue gradient behind the pit: rings from black in the middle to bright blue at the border.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

// Draws the gradient over the whole of ground, a 32-bit picture, black where no ring lies.
void DrawGradient(QImage& ground);

// The gradient's pixels one by one, for a picture that shows only a few of them: a full pit
// hides nearly all of its ground, and working out the rest makes the first render of a nearly
// full pit at a new size two to three times quicker (BM_RenderGradientUncached,
// BM_FirstRenderAfterResize with fill 2, in bench/render_bench.cpp).
class TGradientPixels {
public:
    // The gradient of a w x h picture.
    TGradientPixels(int32_t w, int32_t h);
    // Pixels x0..x1-1 of row y, the same as DrawGradient gives them.
    void Row(int32_t y, int32_t x0, int32_t x1, QRgb* out) const;

private:
    // A ring seen from one quarter: where its outline starts along the row or column, and its
    // place in the drawing order (the later ring wins a pixel).
    struct TMark {
        int32_t At;
        int32_t Order;
    };
    // The pixel's ring in the top-left quarter, -1 where none lies.
    int32_t RingAt(int32_t x, int32_t y) const;

    int32_t width_, height_, halfW_, halfH_;
    std::vector<QRgb> colours_;                  // by drawing order
    std::vector<size_t> columnStart_, rowStart_; // where each column's and row's marks begin
    std::vector<TMark> columnMarks_, rowMarks_;  // left columns with their top row, top rows
                                                 // with their left column
};
