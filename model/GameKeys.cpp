// SPDX-License-Identifier: GPL-3.0-or-later
// What the keys do in a game: shifts, the sink step, the hard drop, turns and pause, each on the
// key the key map gives it, and the catch-up of the fall timer after every typed
// character.
#include "model/GameCycle.h"
#include "model/KeyCommands.h"

namespace {
constexpr int32_t DropInterval = 385; // ms from a hard drop to the tick that lands the piece
} // namespace

void TGameCycle::FormKeyDown(uint16_t key) {
    Execute(CommandForKey(key, Settings.Keys));
}

void TGameCycle::FormKeyPress(char16_t key) {
    Execute(CommandForChar(key, Settings.Keys));
    CatchUpFallTimer();
}

void TGameCycle::Execute(const TKeyCommand& command) {
    if (command.OnlyWhileRunning && !timer1_.Enabled()) return;
    switch (command.Action) {
    case TKeyAction::Move:
        if (stein_.TryMove(command.Dx, command.Dy, command.Dz))
            stein_.ShowTurn(0, 0, Settings.Animation);
        break;
    case TKeyAction::Drop: HardDrop(); break;
    case TKeyAction::Turn: {
        const long double angle = TurnAngle(command.Sense);
        if (stein_.TryTurn(command.Axis, angle))
            stein_.ShowTurn(command.Axis, angle, Settings.Animation);
        break;
    }
    case TKeyAction::Pause: TogglePause(); break;
    case TKeyAction::None: break;
    }
}

void TGameCycle::HardDrop() {
    if (!timer1_.Enabled()) return;
    if (!stein_.TryMove(0, 0, 1)) return; // resting already: the timer keeps its interval and tag
    while (stein_.TryMove(0, 0, 1)) {
    }
    stein_.ShowTurn(0, 0, Settings.Animation);
    timer1_.Tag = 1; // the next tick lands it without a grace tick
    timer1_.SetEnabled(false);
    timer1_.SetInterval(DropInterval);
    tickStart_ = Clock.GetTickCount();
    timer1_.SetEnabled(true);
}

void TGameCycle::CatchUpFallTimer() {
    if (!timer1_.Enabled()) return;
    // Counted modulo 2^32, so the step still comes when the tick count wraps.
    const uint32_t elapsed = TicksSince(tickStart_, Clock.GetTickCount());
    if (elapsed <= static_cast<uint32_t>(timer1_.Interval())) return;
    Timer1Timer();
    tickStart_ = Clock.GetTickCount();
}
