// SPDX-License-Identifier: GPL-3.0-or-later
// What the key map and the pad map share: each command on one key or button of its own.
#pragma once

#include <array>
#include <cstddef>

// Each command's code, where two commands share one, goes back to its built-in code, until no
// code is shared any more. Every round puts at least one command back on its built-in code, and
// the built-in codes are all different, so this ends.
template <class TCode, size_t N>
void ResolveSharedCodes(std::array<TCode, N>& codes, const TCode (&builtin)[N]) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < N; ++i)
            for (size_t j = i + 1; j < N; ++j)
                if (codes[i] == codes[j]) {
                    for (size_t k : {i, j})
                        if (codes[k] != builtin[k]) {
                            codes[k] = builtin[k];
                            changed = true;
                        }
                }
    }
}
