/*
 * Lends one reusable block of pixel memory to a picture. Shape drops the old image first, which
 * may run Release and clear Lent, and only then decides between the current block, the prepared
 * one and a new one.
 */
#include "render/PictureMemory.h"

#include <new>

void TPictureMemory::Release(void* block) {
    // The flag is cleared before the delete, since this holder may be the block's last owner.
    auto* holder = static_cast<std::shared_ptr<TBlock>*>(block);
    (*holder)->Lent = false;
    delete holder;
}

std::shared_ptr<TPictureMemory::TBlock> TPictureMemory::NewBlock(size_t capacity) {
    auto block = std::make_shared<TBlock>();
    block->Bytes.reset(new (std::nothrow) uchar[capacity]);
    if (!block->Bytes) return nullptr;
    block->Capacity = capacity;
    return block;
}

void TPictureMemory::Prepare(size_t bytes) {
    if (prepared_.valid() || bytes == 0) return;
    prepared_ = std::async(std::launch::async, [bytes] {
        std::shared_ptr<TBlock> block = NewBlock(bytes);
        if (block)
            for (size_t at = 0; at < bytes; at += 4096) block->Bytes[at] = 0;
        return block;
    });
}

void TPictureMemory::Shape(QImage& image, QSize size) {
    if (image.size() == size && image.format() == QImage::Format_RGB32 && image.isDetached())
        return;
    image = QImage(); // the last holder of the block gives it back here
    if (size.isEmpty()) return;
    const qsizetype stride = static_cast<qsizetype>(size.width()) * 4;
    const size_t needed = static_cast<size_t>(stride) * static_cast<size_t>(size.height());
    if (prepared_.valid() && (!block_ || block_->Lent || block_->Capacity < needed)) {
        // get() empties the future, so a prepared block is offered once; one too small is dropped.
        std::shared_ptr<TBlock> ready = prepared_.get();
        if (ready && ready->Capacity >= needed) block_ = std::move(ready);
    }
    // For 1000 x 1000 pixels 4,500,000 bytes are taken instead of 4,000,000, so growth up to 1060
    // x 1060 (4,494,400) reuses them.
    if (!block_ || block_->Lent || block_->Capacity < needed) {
        // A little to spare, so that a window dragged larger does not take new memory for
        // every pixel it grows by.
        std::shared_ptr<TBlock> block = NewBlock(needed + needed / 8);
        if (!block) {
            image = QImage(size, QImage::Format_RGB32); // null too when memory is short
            return;
        }
        block_ = std::move(block);
    }
    block_->Lent = true;
    // The image's own shared_ptr keeps the bytes alive after block_ is replaced.
    image = QImage(block_->Bytes.get(), size.width(), size.height(), stride, QImage::Format_RGB32,
                   Release, new std::shared_ptr<TBlock>(block_));
}
