// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixtures of the render tests: an independent reckoning of which pixels a line or a
// rectangle outline covers, and a pit renderer with its settings and projection.
#pragma once

#include "model/GameSettings.h"
#include "model/PieceShape.h"
#include "model/Random.h"
#include "render/Colour.h"
#include "render/PitRenderer.h"
#include "render/Projektion.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

using TPixelSet = std::set<std::pair<int32_t, int32_t>>;

// The pixels of a line from a to b without b: one per step along the longer axis, the other
// coordinate rounded from the exact line, halves away from a. Only those inside w x h.
inline void AddLinePixels(TPixelSet& set, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t w,
                          int32_t h) {
    const int32_t dx = x1 - x0, dy = y1 - y0;
    const int32_t n = std::max(std::abs(dx), std::abs(dy));
    for (int32_t i = 0; i < n; ++i) {
        int32_t x, y;
        if (std::abs(dx) >= std::abs(dy)) {
            x = x0 + (dx > 0 ? i : -i);
            const double off = std::floor(double(i) * std::abs(dy) / std::abs(dx) + 0.5);
            y = y0 + (dy >= 0 ? 1 : -1) * static_cast<int32_t>(off);
        } else {
            y = y0 + (dy > 0 ? i : -i);
            const double off = std::floor(double(i) * std::abs(dx) / std::abs(dy) + 0.5);
            x = x0 + (dx >= 0 ? 1 : -1) * static_cast<int32_t>(off);
        }
        if (x >= 0 && x < w && y >= 0 && y < h) set.insert({x, y});
    }
}

// The border of the box min..max-1 in each direction.
inline void AddOutlinePixels(TPixelSet& set, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t w, int32_t h) {
    const int32_t l = std::min(x1, x2), r = std::max(x1, x2) - 1;
    const int32_t t = std::min(y1, y2), b = std::max(y1, y2) - 1;
    for (int32_t y = t; y <= b; ++y)
        for (int32_t x = l; x <= r; ++x)
            if ((x == l || x == r || y == t || y == b) && x >= 0 && x < w && y >= 0 && y < h)
                set.insert({x, y});
}

inline uint32_t PixelAt(const QImage& image, int32_t x, int32_t y) {
    return FromQRgb(image.pixel(x, y));
}

// The gradient as documented: rings drawn one after the other, the last one over a pixel wins.
inline std::vector<uint32_t> ExpectedGradient(int32_t w, int32_t h) {
    std::vector<uint32_t> colours(static_cast<size_t>(w) * h, 0);
    int32_t u = w - 1, v = h - 1;
    do {
        const long double share = h <= w ? 2.0L * u / w : 2.0L * v / h;
        const int32_t t = static_cast<int32_t>(std::nearbyint(share * 255)); // halves to even
        if (t <= 255) {
            const uint32_t colour = static_cast<uint32_t>(255 - t) << 16; // blue only
            const int32_t l = std::min(w - u, u), r = std::max(w - u, u) - 1;
            const int32_t tp = std::min(h - v, v), bt = std::max(h - v, v) - 1;
            for (int32_t y = tp; y <= bt; ++y)
                for (int32_t x = l; x <= r; ++x)
                    if (x == l || x == r || y == tp || y == bt)
                        colours[static_cast<size_t>(y) * w + x] = colour;
        }
        if (u > v)
            --u;
        else if (u < v)
            --v;
        else
            --u, --v;
    } while (u > 0 && v > 0); // a 1 x 1 picture steps both below zero at once
    return colours;
}

// A unit cube whose turning centre is its corner (0, 0, 0): 8 vertices, 12 edges.
inline TPieceShape UnitCubeShape() {
    TPieceShape s;
    s.CubeHigh = 0;
    s.Cubes[0] = {1, 1, 1};
    s.VertexHigh = 7;
    for (int i = 0; i < 8; ++i) s.Vertices[i] = Punkt3D(i & 1, (i >> 1) & 1, (i >> 2) & 1);
    const int pairs[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    s.EdgeHigh = 11;
    for (int i = 0; i < 12; ++i)
        s.Edges[i] = {static_cast<uint8_t>(pairs[i][0]), static_cast<uint8_t>(pairs[i][1])};
    return s;
}

// A pit grid and a renderer of it at a given size, with settings and projection wired up; the
// grid empty and the picture rendered. No widget.
template <class TPit = TPitRenderer> struct TPitRig {
    TGameSettings Settings;
    TProjektion Projektion{&Grid};
    TRandom Random{7};
    TPitGrid Grid;
    TPit Pit{Grid};
    QSize Size; // the size the picture is rendered at

    TPitRig(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t w, int32_t h,
            bool gradient = false) {
        Settings.Breite = breite;
        Settings.Hoehe = hoehe;
        Settings.Tiefe = tiefe;
        Settings.FarbVerlauf = gradient;
        Pit.Projektion = &Projektion;
        Pit.Settings = &Settings;
        Grid.InitGrid(breite, hoehe, tiefe, 0, 0, Random);
        Layout(QRect(0, 0, w, h));
        Render();
    }
    // A new size for the picture and the projection, as a view laid out anew gives them.
    void Layout(const QRect& rect) {
        Size = rect.size();
        Projektion.Init(Size.width(), Size.height());
    }
    void Render() { Pit.Render(Size); }
    int32_t X(long double x, long double y, long double z) const {
        return Projektion.PosX(Punkt3D(x, y, z));
    }
    int32_t Y(long double x, long double y, long double z) const {
        return Projektion.PosY(Punkt3D(x, y, z));
    }
};
