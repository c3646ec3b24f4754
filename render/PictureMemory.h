// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for a picture that is redrawn at changing sizes, as the pit picture is on every resize:
// the memory stays when the picture shrinks or changes shape, so a new size costs no fresh pages.
// Touching a fresh 2160 x 2160 picture's pages costs more than drawing it: kept, a resize there
// renders a fifth to a half quicker (BM_FirstRenderAfterResize in bench/render_bench.cpp).
#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <cstddef>
#include <memory>

class TPictureMemory {
public:
    // Makes image a 32-bit picture of the given size, its pixels left as they were. The
    // memory is reused when image alone holds it; a copy of the picture taken elsewhere (the
    // view that shows it) keeps the memory it shares, and image takes the other block then.
    void Shape(QImage& image, QSize size);

private:
    struct TBlock {
        std::unique_ptr<uchar[]> Bytes;
        size_t Capacity = 0;
        bool Lent = false; // some picture still draws on it
    };
    static void Release(void* block);
    // A block of `capacity` bytes; null when memory is short.
    static std::shared_ptr<TBlock> NewBlock(size_t capacity);

    // Two blocks: the one a view still shows, and the one drawn on meanwhile.
    std::array<std::shared_ptr<TBlock>, 2> blocks_;
};
