// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PitGrid.h"

#include <algorithm>

// Fills, changes and checks the pit's occupancy. InitGrid takes the new extents, wipes the storage
// and picks one scenario; most scenarios share FillBottom and differ only in their test of a cell.
// Filling goes through Occupy, which raises LayerCount with each new cube, while CopyLayerDown and
// EmptyLayer set the count together with the layer's cells. StackHeight and PitEmpty read only the
// counts, so they depend on the agreement that InvariantHolds checks. The extents must not exceed
// MaxBreite, MaxHoehe and MaxTiefe, from which Index computes positions.
void TPitGrid::InitGrid(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t schwierigkeit,
                        int32_t szenario, TRandom& random) {
    Breite = breite;
    Hoehe = hoehe;
    Tiefe = tiefe;
    // The menus let a difficulty outlive a shallower pit; it then fills the whole depth.
    Schwierigkeit = std::clamp(schwierigkeit, 0, tiefe);
    Clear();
    if (Schwierigkeit == 0) return;
    switch (szenario) {
    case 0: FillZufall(random); break;
    case 1: FillKaese(); break;
    case 2: FillTuerme(); break;
    case 3: FillTurm(); break;
    case 4: FillRoehre(); break;
    case 5: FillGitter(); break;
    default: break;
    }
}

void TPitGrid::Clear() {
    cells_.fill(false);
    LayerCount.fill(0);
}

// Cells outside the pit or already taken are ignored, so a repeated call cannot count a cube
// twice.
void TPitGrid::Occupy(int32_t x, int32_t y, int32_t z) {
    if (!Inside(x, y, z)) return;
    bool& cell = cells_[Index(x, y, z)];
    if (cell) return;
    cell = true;
    ++LayerCount[z];
}

// k must be at least 1; k = 1 copies the empty spare layer 0. Layer k-1 keeps its content, so
// sinking several layers must run from the largest k down.
void TPitGrid::CopyLayerDown(int32_t k) {
    LayerCount[k] = LayerCount[k - 1];
    for (int32_t x = 1; x <= Breite; ++x)
        for (int32_t y = 1; y <= Hoehe; ++y) cells_[Index(x, y, k)] = cells_[Index(x, y, k - 1)];
}

void TPitGrid::EmptyLayer(int32_t z) {
    for (int32_t x = 1; x <= Breite; ++x)
        for (int32_t y = 1; y <= Hoehe; ++y) cells_[Index(x, y, z)] = false;
    LayerCount[z] = 0;
}

// With Tiefe 12 and Schwierigkeit 3 this visits layers 10, 11 and 12.
template <class Pred> void TPitGrid::FillBottom(Pred filled) {
    for (int32_t z = Tiefe - Schwierigkeit + 1; z <= Tiefe; ++z)
        for (int32_t x = 1; x <= Breite; ++x)
            for (int32_t y = 1; y <= Hoehe; ++y)
                if (filled(x, y, z)) Occupy(x, y, z);
}

void TPitGrid::FillZufall(TRandom& random) {
    // x outer, y middle, z inner: the order in which the random numbers are drawn.
    for (int32_t x = 1; x <= Breite; ++x)
        for (int32_t y = 1; y <= Hoehe; ++y)
            for (int32_t z = Tiefe - Schwierigkeit + 1; z <= Tiefe; ++z)
                if (random.Random(4) != 0) Occupy(x, y, z);
}

void TPitGrid::FillKaese() {
    // Cells sharing a face differ by one in this sum, so no two filled cells touch face to face.
    FillBottom([](int32_t x, int32_t y, int32_t z) { return (x + y + z) % 2 == 1; });
}

void TPitGrid::FillTuerme() {
    FillBottom([](int32_t x, int32_t y, int32_t) { return x % 2 == 1 && y % 2 == 1; });
}

void TPitGrid::FillTurm() {
    // A width of 5 gives bx = 2, so the tower stands on columns 2 and 3.
    const int32_t bx = Breite / 2, hy = Hoehe / 2;
    FillBottom([=](int32_t x, int32_t y, int32_t) {
        return (x == bx || x == bx + 1) && (y == hy || y == hy + 1);
    });
}

void TPitGrid::FillRoehre() {
    const int32_t bx = Breite / 2, hy = Hoehe / 2;
    FillBottom([=](int32_t x, int32_t y, int32_t) {
        // A ring of eight cells around an open one: at 5 x 5 it spans 2..4 both ways with the hole
        // at (3, 3).
        return x >= bx && x <= bx + 2 && y >= hy && y <= hy + 2 && !(x == bx + 1 && y == hy + 1);
    });
}

void TPitGrid::FillGitter() {
    FillBottom([](int32_t x, int32_t y, int32_t) { return (x + y) % 2 == 1; });
}

bool TPitGrid::InvariantHolds() const {
    for (int32_t z = 0; z <= MaxTiefe; ++z) {
        int count = 0;
        for (int32_t x = 1; x <= MaxBreite; ++x)
            for (int32_t y = 1; y <= MaxHoehe; ++y) {
                if (!cells_[Index(x, y, z)]) continue;
                // The scan covers the full storage, so a cube in layer 0 or beyond the current
                // extents is caught here.
                if (!Inside(x, y, z)) return false;
                ++count;
            }
        if (count != LayerCount[z]) return false;
    }
    return true;
}

int32_t TPitGrid::StackHeight() const {
    // The first occupied layer from the opening decides: layer 9 of 12 gives a height of 4.
    for (int32_t z = 1; z <= Tiefe; ++z)
        if (LayerCount[z] != 0) return Tiefe - z + 1;
    return 0;
}

bool TPitGrid::PitEmpty() const {
    for (int32_t z = 1; z <= Tiefe; ++z)
        if (LayerCount[z] != 0) return false;
    return true;
}
