// The falling piece on the screen: its wireframe over a fresh copy of the pit picture, and
// turns shown in one jump or in three animated steps.
#pragma once

#include "model/GameSettings.h"
#include "model/Stein.h"
#include "render/Projektion.h"
#include "render/SpielFlaeche.h"

#include <cstdint>

class TSteinView : public IPieceView {
public:
    TSpielFlaeche* Pit = nullptr;
    const TProjektion* Projektion = nullptr;
    const TGameSettings* Settings = nullptr;
    int32_t DrawCount = 0; // draws so far; lets tests count the steps of a turn

    // Copies the current pit picture to the view's screen and draws the edges over it.
    void Draw(const TStein& piece) override;
    // Turns the wireframe (in three steps when animated) and draws after each step.
    void ShowTurn(TStein& piece, int32_t axis, long double angle) override;

    // The extended value nearest to one third: a step of an animated turn.
    static constexpr long double OneThird = 1.0L / 3.0L;

private:
    bool animating_ = false; // each step of an animated turn is painted at once
};
