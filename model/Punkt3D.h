// SPDX-License-Identifier: GPL-3.0-or-later
// A point of the pit in extended precision, and the two helpers that build points.
#pragma once

#include <cstdint>

// Pit coordinates: X across the width, Y up the height, Z into the depth (0 at the opening).
struct TPunkt3D {
    long double X = 0;
    long double Y = 0;
    long double Z = 0;
};

// The quarter turn as the extended value nearest to pi/2.
inline constexpr long double HalfPi = 1.5707963267948966192313216916397514L;

inline TPunkt3D Punkt3D(long double x, long double y, long double z) {
    return {x, y, z};
}

// A wireframe vertex (relative to the turning centre) placed at the piece's position.
inline TPunkt3D AddPosition(const TPunkt3D& v, int32_t px, int32_t py, int32_t pz) {
    return {static_cast<long double>(px) + v.X, static_cast<long double>(py) + v.Y,
            static_cast<long double>(pz) + v.Z};
}
