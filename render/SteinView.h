// SPDX-License-Identifier: GPL-3.0-or-later
// The falling piece on the screen: its wireframe over a fresh copy of the pit picture, and
// turns shown in one jump or in three animated steps, one per frame of the screen.
#pragma once

#include "model/Stein.h"
#include "render/FrameClock.h"
#include "render/PitRenderer.h"
#include "render/Projektion.h"
#include "render/SpielFlaeche.h"

#include <array>
#include <cstdint>

class TSteinView : public IPieceView {
public:
    TSpielFlaeche* Pit = nullptr;             // the view the piece is drawn on
    const TPitRenderer* PitPicture = nullptr; // the pit picture it is drawn over
    const TProjektion* Projektion = nullptr;
    // Paces the steps of an animated turn; none: the steps are drawn one after the other at once.
    IFrameClock* Frames = nullptr;

    // Completes a turn still being shown, then copies the current pit picture to the view's
    // screen and draws the edges over it.
    void Draw(const TStein& piece) override;
    // Draws the turned piece; given the steps of an animated turn, shows the first now and one
    // more at each frame.
    void ShowTurn(const TStein& piece, const TTurnSteps& steps) override;
    // Shows the final step of a turn still being shown at once, and stops its pacing.
    void CompleteTurn();
    // True while an animated turn has steps left to show.
    bool TurnShowing() const { return shownStep_ >= 0; }

protected:
    // One picture: the pit picture with the piece's edges over it, on the screen.
    virtual void Paint(const TStein& piece);

private:
    // At a frame of the clock: the next step of the turn, or nothing when the pit was shown
    // anew meanwhile (the wireframe is gone and whoever showed the pit draws what belongs there).
    void NextStep();
    std::array<TStein, 3> steps_{}; // the piece after each step of the turn being shown
    int32_t shownStep_ = -1;        // the step on the screen, -1: no turn being shown
    uint64_t presentsAtTurn_ = 0;   // the pit's presents when the turn began
};
