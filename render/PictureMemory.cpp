// SPDX-License-Identifier: GPL-3.0-or-later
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

void TPictureMemory::Shape(QImage& image, QSize size) {
    if (image.size() == size && image.format() == QImage::Format_RGB32 && image.isDetached())
        return;
    image = QImage(); // the last holder of a block gives it back here
    if (size.isEmpty()) return;
    const qsizetype stride = static_cast<qsizetype>(size.width()) * 4;
    const size_t needed = static_cast<size_t>(stride) * static_cast<size_t>(size.height());
    std::shared_ptr<TBlock>* chosen = nullptr;
    for (std::shared_ptr<TBlock>& block : blocks_)
        if (block && !block->Lent && block->Capacity >= needed) {
            chosen = &block;
            break;
        }
    if (!chosen) {
        for (std::shared_ptr<TBlock>& block : blocks_)
            if (!block || !block->Lent) {
                chosen = &block;
                break;
            }
        if (!chosen) { // both still shown elsewhere
            image = QImage(size, QImage::Format_RGB32);
            return;
        }
        // A little to spare, so that a window dragged larger does not take new memory for
        // every pixel it grows by.
        *chosen = NewBlock(needed + needed / 8);
        if (!*chosen) {
            image = QImage(size, QImage::Format_RGB32); // null too when memory is short
            return;
        }
    }
    TBlock& block = **chosen;
    block.Lent = true;
    image = QImage(block.Bytes.get(), size.width(), size.height(), stride, QImage::Format_RGB32,
                   Release, new std::shared_ptr<TBlock>(*chosen));
}
