// SPDX-License-Identifier: GPL-3.0-or-later
// The one falling piece: its shape, its position in the pit, and every move that tests,
// shifts, turns, settles and clears.
#pragma once

#include "model/PieceShape.h"
#include "model/PitGrid.h"

#include <array>
#include <cstdint>

class TStein;

// A turn as the screen shows it: the wireframe after each of the three steps of an animated
// turn, the last being the piece's own vertices. Without steps the screen only redraws.
struct TTurnSteps {
    int32_t Count = 0; // 0 or 3
    std::array<std::array<TPunkt3D, 24>, 3> Vertices{};
};

// Drawing of the piece, done by the screen side; the model only calls it.
class IPieceView {
public:
    virtual ~IPieceView() = default;
    // The pit picture with the piece's wireframe over it, in the piece's PenColor.
    virtual void Draw(const TStein& piece) = 0;
    // Draws the piece, whose wireframe has already turned; with steps, shows them in turn.
    virtual void ShowTurn(const TStein& piece, const TTurnSteps& steps) = 0;
};

inline constexpr uint32_t PenWhite = 0x00FFFFFF;
inline constexpr uint32_t PenLanded = 0x001660F8;

class TStein {
public:
    TPitGrid* Pit = nullptr;
    TPieceShape Shape;
    int32_t X = 0, Y = 0, Z = 0; // the turning centre, a pit point
    uint32_t PenColor = PenWhite;
    IPieceView* View = nullptr; // where Draw and ShowTurn go; none draws nothing

    // Re-initialises the piece with shape n at (x, y, z); neither tests nor draws.
    void Init(TPitGrid* pit, int32_t n, int32_t x, int32_t y, int32_t z);

    // Moves when every cube lands on a free cell inside the pit.
    bool TryMove(int32_t dx, int32_t dy, int32_t dz);
    // Turns the cubes a quarter about axis (0 x, 1 y, 2 z) in the sense of the angle's sign,
    // shifting off walls and at most twice away from obstacles; restores all on failure.
    bool TryTurn(int32_t axis, long double angle);
    // One step of the turn's shift search: applies shift `code`, then tests the cubes.
    // Returns 0 when all fit, -1 when the turn fails, else the next shift code.
    int32_t KickStep(int32_t code, int32_t& kicks, int32_t axis);

    // Writes the cubes into the pit and draws the landed piece once in red.
    void Settle();
    // Removes every full layer, from the floor up; the layers above sink.
    uint8_t ClearFullLayers();
    int32_t HighCube() const { return Shape.CubeHigh; }

    // The cell a cube of the shape occupies at the current position.
    void CubeCell(const TCube& cube, int32_t& cx, int32_t& cy, int32_t& cz) const;

    void Draw() const;
    // After TryTurn: turns the wireframe by angle about axis, in one jump or, animated, in three
    // steps of angle x OneThird, and has it drawn; angle 0 only draws.
    void ShowTurn(int32_t axis, long double angle, bool animated);

    // The extended value nearest to one third: a step of an animated turn.
    static constexpr long double OneThird = 1.0L / 3.0L;
};
