// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Stein.h"

#include "model/Daten.h"

#include <cmath>

namespace {
// (a + 1) div 2 for odd a, rounding towards zero as the original integer division does.
int32_t HalfUp(int32_t a) {
    // The turning centre lies on the corner between cells, so cube -1 falls in the cell at offset
    // 0 and cube 1 in the one at offset 1; -3 gives -1 and 3 gives 2. For odd a the division
    // leaves no remainder.
    return (a + 1) / 2;
}
} // namespace

// The pit is kept as a pointer and must outlive its use by the piece. View is left as it was, so a
// new piece goes on drawing to the same screen.
void TStein::Init(TPitGrid* pit, int32_t n, int32_t x, int32_t y, int32_t z) {
    Pit = pit;
    X = x;
    Y = y;
    Z = z;
    TDaten::Hole_Daten(static_cast<uint8_t>(n), Shape);
    PenColor = PenWhite;
}

void TStein::CubeCell(const TCube& cube, int32_t& cx, int32_t& cy, int32_t& cz) const {
    cx = HalfUp(cube.A) + X;
    cy = HalfUp(cube.B) + Y;
    cz = HalfUp(cube.C) + Z;
}

// All cubes are tested before the position changes, so a refused move leaves the piece untouched.
// Only the destination is tested, not the cells on the way.
bool TStein::TryMove(int32_t dx, int32_t dy, int32_t dz) {
    for (int32_t i = 0; i <= Shape.CubeHigh; ++i) {
        const TCube& c = Shape.Cubes[i];
        const int32_t cx = HalfUp(c.A) + X + dx, cy = HalfUp(c.B) + Y + dy,
                      cz = HalfUp(c.C) + Z + dz;
        // Inside must come first, since Cells does not check its indices.
        if (!Pit->Inside(cx, cy, cz) || Pit->Cells(cx, cy, cz)) return false;
    }
    X += dx;
    Y += dy;
    Z += dz;
    return true;
}

// Only the cubes turn here; the wireframe follows when ShowTurn is called with the same axis and
// angle. The size of the angle is ignored and 0 counts as positive. The cube signs match those of
// Rotate at a quarter turn, which keeps cubes and wireframe together.
bool TStein::TryTurn(int32_t axis, long double angle) {
    const TPieceShape savedShape = Shape;
    const int32_t sx = X, sy = Y, sz = Z;
    const bool positive = angle >= 0;
    for (int32_t i = 0; i <= Shape.CubeHigh; ++i) {
        TCube& c = Shape.Cubes[i];
        const TCube o = c;
        switch (axis) {
        case 0: c = positive ? TCube{o.A, -o.C, o.B} : TCube{o.A, o.C, -o.B}; break;
        case 1: c = positive ? TCube{o.C, o.B, -o.A} : TCube{-o.C, o.B, o.A}; break;
        case 2: c = positive ? TCube{-o.B, o.A, o.C} : TCube{o.B, -o.A, o.C}; break;
        default: break;
        }
    }
    int32_t kicks = 0;
    // Code 0 tests the turned cubes in place; each later pass applies the shift the previous one
    // asked for.
    int32_t result = KickStep(0, kicks, axis);
    while (result > 0) result = KickStep(result, kicks, axis);
    if (result == 0) return true;
    Shape = savedShape;
    X = sx;
    Y = sy;
    Z = sz;
    return false;
}

// The first cube that does not fit decides the next shift, and the next call tests all cubes
// afresh. Shifts off walls do not count towards kicks.
int32_t TStein::KickStep(int32_t code, int32_t& kicks, int32_t axis) {
    switch (code) {
    case 1: ++X; break;
    case 2: --X; break;
    case 3: ++Y; break;
    case 4: --Y; break;
    case 5: ++Z; break;
    case 6: --Z; break;
    default: break;
    }
    for (int32_t i = 0; i <= Shape.CubeHigh; ++i) {
        int32_t cx, cy, cz;
        CubeCell(Shape.Cubes[i], cx, cy, cz);
        if (cx < 1) return 1;
        if (cx > Pit->Breite) return 2;
        if (cy < 1) return 3;
        if (cy > Pit->Hoehe) return 4;
        if (cz < 1) return 5;
        if (cz > Pit->Tiefe) return 6;
        if (Pit->Cells(cx, cy, cz)) {
            // Away from the obstacle as seen from the turning centre.
            int32_t r;
            // A turn about x leaves the x coordinates alone, so the piece dodges along y,
            // otherwise along x. With X = 3, an obstacle at cx = 3 lies on the low side and gives
            // code 1, one at cx = 4 gives code 2.
            if (axis == 0)
                r = Y >= cy ? 3 : 4;
            else
                r = X >= cx ? 1 : 2;
            // Undoing the shift just made would bring the piece back to where it did not fit, so
            // the turn fails instead of swinging to and fro.
            const bool opposite = (r == 1 && code == 2) || (r == 2 && code == 1) ||
                                  (r == 3 && code == 4) || (r == 4 && code == 3);
            if (opposite) return -1;
            if (++kicks > 2) return -1;
            return r;
        }
    }
    return 0;
}

void TStein::Settle() {
    for (int32_t i = 0; i <= Shape.CubeHigh; ++i) {
        int32_t cx, cy, cz;
        CubeCell(Shape.Cubes[i], cx, cy, cz);
        Pit->Occupy(cx, cy, cz);
    }
    // The landed colour lasts for this one drawing; white is restored for the next piece.
    PenColor = PenLanded;
    Draw();
    PenColor = PenWhite;
}

// Works upwards from the floor. If layers 12 and 10 of 12 are full, clearing 12 moves the old 10
// to 11, where the scan meets it next, and the result is 2.
uint8_t TStein::ClearFullLayers() {
    uint8_t removed = 0;
    int32_t z = Pit->Tiefe;
    while (z >= 1) {
        if (Pit->LayerFull(z)) {
            ++removed;
            for (int32_t k = z; k >= 2; --k) Pit->CopyLayerDown(k);
            Pit->EmptyLayer(1);
            continue; // a new layer has moved into z
        }
        --z;
    }
    return removed;
}

void TStein::Draw() const {
    if (View) View->Draw(*this);
}

// The wireframe turns even without a View, so it stays in step with the cubes. Each animated step
// turns the piece's own vertices on from the last, and a copy is kept for the screen.
void TStein::ShowTurn(int32_t axis, long double angle, bool animated) {
    TTurnSteps steps;
    if (animated && angle != 0) {
        const long double step = angle * OneThird;
        for (auto& vertices : steps.Vertices) {
            Rotate(Shape, axis, step);
            vertices = Shape.Vertices;
        }
        steps.Count = 3;
    } else if (angle != 0) {
        Rotate(Shape, axis, angle);
    }
    if (View) View->ShowTurn(*this, steps);
}

void Rotate(TPieceShape& shape, int32_t axis, long double angle) {
    const long double c = std::cos(angle);
    const long double s = std::sin(angle);
    // Each new coordinate needs both old ones, so the values are read from a copy while the shape
    // is overwritten.
    const auto copy = shape.Vertices;
    if (shape.VertexHigh < 0) return;
    for (int32_t i = 0; i <= shape.VertexHigh && i < static_cast<int32_t>(copy.size()); ++i) {
        const TPunkt3D& o = copy[i];
        TPunkt3D& v = shape.Vertices[i];
        switch (axis) {
        case 0:
            v.Y = o.Y * c - o.Z * s;
            v.Z = o.Y * s + o.Z * c;
            break;
        case 1:
            v.X = o.X * c + o.Z * s;
            v.Z = -o.X * s + o.Z * c;
            break;
        case 2:
            v.X = o.X * c - o.Y * s;
            v.Y = o.X * s + o.Y * c;
            break;
        default: break;
        }
    }
}
