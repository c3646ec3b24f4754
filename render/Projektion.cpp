// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Projektion.h"

#include <cmath>
#include <cstdint>

TProjektion& TProjektion::Init(int32_t w, int32_t h) {
    ScreenWidth = w;
    ScreenHeight = h;
    return *this;
}

int32_t TProjektion::RoundHalfEven(long double value) {
    // Beyond the int32 range the answer is its end; within it the processor's rounding to the
    // nearest whole number, a tie to the even one: the rounding every thread starts with, which
    // the game never changes. (A tie is common: the centre of a view of even width is one.)
    if (!(value >= INT32_MIN)) return INT32_MIN; // also NaN
    if (value >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(std::lrintl(value));
}

int32_t TProjektion::ProjectX(const TPunkt3D& p, int32_t width, int32_t breite) {
    const long double u = 2 * p.X / static_cast<long double>(breite) - 1;
    const long double k = 5 / (p.Z + 5);
    const long double x = (u * k + 1) * (static_cast<long double>(width - 1) * 0.5L);
    return RoundHalfEven(x);
}

int32_t TProjektion::ProjectY(const TPunkt3D& p, int32_t height, int32_t hoehe) {
    const long double v = 2 * p.Y / static_cast<long double>(hoehe) - 1;
    const long double k = 5 / (p.Z + 5);
    const long double y = (1 - v * k) * (static_cast<long double>(height - 1) * 0.5L);
    return RoundHalfEven(y);
}
