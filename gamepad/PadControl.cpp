// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamepad/PadControl.h"

namespace {
// The stick's directions are held apart from the buttons: sources after them.
constexpr int StickLeft = int(PadButtonCount), StickRight = StickLeft + 1, StickUp = StickLeft + 2,
              StickDown = StickLeft + 3;

// Whether the moment `at` has come by `now`, across the wrap of the tick count.
bool Due(uint32_t at, uint32_t now) {
    // The unsigned difference wraps, so its sign gives the order while the two moments lie less
    // than 2^31 ticks apart: at 0xFFFFFFF0 and now 0x10 give 32, due; at one tick after now gives
    // -1, not due.
    return static_cast<int32_t>(now - at) >= 0;
}
} // namespace

void TPadControl::Press(int32_t pad, int source, TPadButton button,
                        std::optional<TGameCommand> command, uint32_t now,
                        std::vector<TPadAction>& actions) {
    // Stick directions come with None, so they send their command without being reported as a
    // button.
    if (button != TPadButton::None)
        actions.push_back({TPadAction::TKind::Pressed, TGameCommand::Links, button});
    // Back ends here: a command mapped to it is not sent, and holding it repeats nothing.
    if (button == TPadButton::Back) {
        actions.push_back({TPadAction::TKind::NewGame, TGameCommand::Links, button});
        return;
    }
    if (!command) return;
    actions.push_back({TPadAction::TKind::Command, *command, button});
    // The key holds pad and source, so a command held on both stick and button has a repeat time
    // for each.
    if (RepeatsWhileHeld(*command)) Held[{pad, source}] = {*command, now + Timing.RepeatDelay};
}

void TPadControl::Follow(int32_t pad, bool& pressed, int32_t value, int source, TPadButton button,
                         std::optional<TGameCommand> command, uint32_t now,
                         std::vector<TPadAction>& actions) {
    // Turns an axis value into press and release. Between StickRelease and StickPress the state
    // stays as it was, so a value trembling around one threshold does not press again and again.
    if (!pressed && value >= StickPress) {
        pressed = true;
        Press(pad, source, button, command, now, actions);
    } else if (pressed && value < StickRelease) {
        pressed = false;
        Release(pad, source);
    }
}

void TPadControl::Handle(const std::vector<TPadEvent>& events, uint32_t now,
                         std::vector<TPadAction>& actions) {
    for (const TPadEvent& e : events) {
        switch (e.Kind) {
        case TPadEvent::TKind::Added: Pads.try_emplace(e.Pad); break;
        case TPadEvent::TKind::Removed:
            // A pad that was not known reports no Pulled.
            if (Pads.erase(e.Pad) == 0) break;
            // Without this, commands held on the pad would go on repeating after it is gone.
            std::erase_if(Held, [&](const auto& held) { return held.first.Pad == e.Pad; });
            actions.push_back({TPadAction::TKind::Pulled, TGameCommand::Links, TPadButton::None});
            break;
        case TPadEvent::TKind::Down:
            if (!Pads.contains(e.Pad) || e.Button == TPadButton::None) break;
            Press(e.Pad, int(e.Button), e.Button, Map().CommandOn(e.Button), now, actions);
            break;
        case TPadEvent::TKind::Up: Release(e.Pad, int(e.Button)); break;
        case TPadEvent::TKind::Axis: {
            const auto found = Pads.find(e.Pad);
            if (found == Pads.end()) break;
            TPad& p = found->second;
            const int32_t v = e.Value;
            switch (e.Axis) {
            case TPadAxis::LeftX:
                // Both directions see every value, one negated: -20000 counts as 20000 for left
                // and -20000 for right, so one event can release one side and press the other.
                Follow(e.Pad, p.Left, -v, StickLeft, TPadButton::None, TGameCommand::Links, now,
                       actions);
                Follow(e.Pad, p.Right, v, StickRight, TPadButton::None, TGameCommand::Rechts, now,
                       actions);
                break;
            case TPadAxis::LeftY: // the stick's y runs downwards
                Follow(e.Pad, p.Up, -v, StickUp, TPadButton::None, TGameCommand::Hoch, now,
                       actions);
                Follow(e.Pad, p.Down, v, StickDown, TPadButton::None, TGameCommand::Runter, now,
                       actions);
                break;
            case TPadAxis::LeftTrigger:
                // The trigger's button number is its source, so past the threshold it acts like a
                // button.
                Follow(e.Pad, p.LeftTrigger, v, int(TPadButton::LeftTrigger),
                       TPadButton::LeftTrigger, Map().CommandOn(TPadButton::LeftTrigger), now,
                       actions);
                break;
            case TPadAxis::RightTrigger:
                Follow(e.Pad, p.RightTrigger, v, int(TPadButton::RightTrigger),
                       TPadButton::RightTrigger, Map().CommandOn(TPadButton::RightTrigger), now,
                       actions);
                break;
            }
            break;
        }
        }
    }
    // Repeats come after the events, so a button released in this batch is already handled.
    for (auto& [key, held] : Held) {
        if (!Due(held.NextAt, now)) continue;
        actions.push_back({TPadAction::TKind::Command, held.Command, TPadButton::None});
        // One repeat a poll: a late poll does not shift the piece several times at once.
        held.NextAt += Timing.RepeatInterval;
        // With an interval of 50 and a repeat due at 1000, a poll at 1020 sets 1050 and keeps the
        // beat; a poll at 1200 finds 1050 past too and sets 1250, dropping the missed repeats.
        if (Due(held.NextAt, now)) held.NextAt = now + Timing.RepeatInterval;
    }
}
