// SPDX-License-Identifier: GPL-3.0-or-later
// One bit per pixel: which pixels of a picture are already final. With it a canvas can paint
// the nearest things first and leave what lies behind them unpainted: the pit renderer paints
// a full pit six to seven times quicker so (BM_Render with fill 1 or 2, bench/render_bench.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TCoverMask {
public:
    // Sizes the mask to w x h with nothing covered; the storage is kept between pictures.
    void Reset(int32_t w, int32_t h) {
        width_ = w;
        height_ = h;
        words_ = (w + 63) / 64;
        bits_.assign(static_cast<size_t>(words_) * (h > 0 ? h : 0), 0);
    }

    // How many pixels are not covered yet.
    int64_t FreeCount() const {
        int64_t covered = 0;
        for (const uint64_t word : bits_) covered += __builtin_popcountll(word);
        return int64_t{width_} * height_ - covered;
    }

    // The picture size the mask was last reset to.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // Marks pixel (x, y) covered; true when it was free, so the caller may paint it.
    bool Claim(int64_t x, int64_t y) {
        uint64_t& word = bits_[static_cast<size_t>(y) * words_ + (x >> 6)];
        const uint64_t bit = uint64_t{1} << (x & 63);
        const bool free = (word & bit) == 0;
        word |= bit;
        return free;
    }

    // Calls paint(a, b) for every free run a..b-1 of row y between x0 and x1 - 1 and marks
    // the whole span covered.
    template <class Paint> void ClaimSpan(int64_t y, int64_t x0, int64_t x1, Paint paint) {
        uint64_t* row = &bits_[static_cast<size_t>(y) * words_];
        int64_t runStart = -1, runEnd = -1; // a free run not painted yet; runs join across words
        for (int64_t x = x0; x < x1;) {
            uint64_t& word = row[x >> 6];
            const int64_t base = x & ~int64_t{63};
            const int64_t end = base + 64 < x1 ? base + 64 : x1;
            const uint64_t span = SpanBits(x - base, end - base);
            uint64_t free = ~word & span;
            word |= span;
            while (free != 0) {
                const int s = __builtin_ctzll(free);
                const uint64_t rest = ~(free >> s);
                const int length = rest == 0 ? 64 - s : __builtin_ctzll(rest);
                const int64_t a = base + s, b = a + length;
                if (runStart >= 0 && runEnd == a) {
                    runEnd = b;
                } else {
                    if (runStart >= 0) paint(runStart, runEnd);
                    runStart = a;
                    runEnd = b;
                }
                free = s + length >= 64 ? 0 : free & ~((uint64_t{1} << (s + length)) - 1);
            }
            x = end;
        }
        if (runStart >= 0) paint(runStart, runEnd);
    }

    // True when every pixel of the box x0..x1 by y0..y1 (inclusive, clipped) is covered.
    bool Covered(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
        x0 = x0 < 0 ? 0 : x0;
        y0 = y0 < 0 ? 0 : y0;
        x1 = x1 >= width_ ? width_ - 1 : x1;
        y1 = y1 >= height_ ? height_ - 1 : y1;
        if (x0 > x1) return true;
        // The same words and edge bits in every row: the first and last word of the span,
        // and whole words between them.
        const int64_t first = x0 >> 6, last = x1 >> 6;
        const uint64_t firstBits = SpanBits(x0 & 63, first == last ? (x1 & 63) + 1 : 64);
        const uint64_t lastBits = SpanBits(0, (x1 & 63) + 1);
        for (int64_t y = y0; y <= y1; ++y) {
            const uint64_t* row = &bits_[static_cast<size_t>(y) * words_];
            if ((row[first] & firstBits) != firstBits) return false;
            if (first == last) continue;
            if ((row[last] & lastBits) != lastBits) return false;
            for (int64_t k = first + 1; k < last; ++k)
                if (row[k] != ~uint64_t{0}) return false;
        }
        return true;
    }

private:
    // Bits from..to-1 of a word, 0 <= from < to <= 64.
    static uint64_t SpanBits(int64_t from, int64_t to) {
        const uint64_t upTo = to >= 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1;
        return upTo & ~((uint64_t{1} << from) - 1);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t words_ = 0;
    std::vector<uint64_t> bits_;
};
