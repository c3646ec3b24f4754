// SPDX-License-Identifier: GPL-3.0-or-later
// The pit's occupancy: which cells hold settled cubes, and how many each layer holds.
#pragma once

#include "model/Random.h"

#include <array>
#include <cstdint>

inline constexpr int32_t MaxBreite = 7;
inline constexpr int32_t MaxHoehe = 7;
inline constexpr int32_t MaxTiefe = 18;

// Cells (x, y, z): x 1..Breite left to right, y 1..Hoehe bottom to top, z 1..Tiefe from the
// opening to the floor. Layer 0 is a spare above the opening that is never occupied.
// Storage always has the largest extents; cells outside the pit stay false. Every writer goes
// through Occupy, CopyLayerDown, EmptyLayer or Clear, so LayerCount[z] always equals the
// number of occupied cells of layer z.
class TPitGrid {
public:
    int32_t Breite = 5;
    int32_t Hoehe = 5;
    int32_t Tiefe = 12;
    int32_t Schwierigkeit = 0; // bottom layers the last InitGrid pre-filled
    std::array<uint8_t, MaxTiefe + 1> LayerCount{};

    // The one way to read a cell; x 1..7, y 1..7, z 0..18.
    bool Cells(int32_t x, int32_t y, int32_t z) const { return cells_[Index(x, y, z)]; }
    bool Inside(int32_t x, int32_t y, int32_t z) const {
        return x >= 1 && x <= Breite && y >= 1 && y <= Hoehe && z >= 1 && z <= Tiefe;
    }
    bool LayerFull(int32_t z) const { return LayerCount[z] == Breite * Hoehe; }
    // Layers from the floor up to the highest occupied one, gaps included.
    int32_t StackHeight() const;
    // No settled cube in the pit.
    bool PitEmpty() const;

    // Stores the dimensions, empties the whole storage and lays the starting scenario into
    // the bottom layers. A difficulty above the depth fills the whole depth and no more.
    void InitGrid(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t schwierigkeit,
                  int32_t szenario, TRandom& random);
    void Clear();

    // Marks a free cell inside the pit as occupied.
    void Occupy(int32_t x, int32_t y, int32_t z);
    // Layer k-1 moves into layer k.
    void CopyLayerDown(int32_t k);
    void EmptyLayer(int32_t z);

    // The starting scenarios, each filling the bottom Schwierigkeit layers.
    void FillZufall(TRandom& random);
    void FillKaese();
    void FillTuerme();
    void FillTurm();
    void FillRoehre();
    void FillGitter();

    // True when LayerCount matches the cells and nothing lies outside the pit.
    bool InvariantHolds() const;

private:
    static int Index(int32_t x, int32_t y, int32_t z) {
        return ((x - 1) * MaxHoehe + (y - 1)) * (MaxTiefe + 1) + z;
    }
    template <class Pred> void FillBottom(Pred filled);
    std::array<bool, MaxBreite * MaxHoehe*(MaxTiefe + 1)> cells_{};
};
