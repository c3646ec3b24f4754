// Memory for a picture that is redrawn at changing sizes, as the pit view's pictures are on
// every resize: the memory stays when the picture shrinks or changes shape, so a new size
// costs no fresh pages (touching a fresh 2160 x 2160 picture's pages costs more than drawing it).
#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <future>
#include <memory>

class TPictureMemory {
public:
    // Makes image a 32-bit picture of the given size, its pixels left as they were. The
    // memory is reused when image alone holds it; a copy of the picture taken elsewhere
    // keeps the memory it shares, and image gets new memory then.
    void Shape(QImage& image, QSize size);

    // Makes a block of `bytes` ready on a thread of its own, each page touched once, for the
    // next Shape that needs new memory and fits in it: the picture's first drawing then finds
    // its pages in place, while the program does other work. Shape waits for it if need be.
    void Prepare(size_t bytes);

private:
    struct TBlock {
        std::unique_ptr<uchar[]> Bytes;
        size_t Capacity = 0;
        bool Lent = false; // some picture still draws on it
    };
    static void Release(void* block);
    // A block of `capacity` bytes; null when memory is short.
    static std::shared_ptr<TBlock> NewBlock(size_t capacity);

    std::shared_ptr<TBlock> block_;
    std::future<std::shared_ptr<TBlock>> prepared_;
};
