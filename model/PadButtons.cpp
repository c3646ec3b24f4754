// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PadButtons.h"

#include "model/Bindings.h"
#include "model/Windows1252.h"

#include <algorithm>

namespace {
// A row's position is the button's number, so a new button needs its row at the same place as in
// TPadButton.
struct TButtonRow {
    const char* Name;
    const char* Caption;
};

// In the order of TPadButton.
constexpr TButtonRow ButtonRows[PadButtonCount] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "LS"},
    {"rightstick", "RS"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-Pad hoch"},
    {"dpdown", "D-Pad runter"},
    {"dpleft", "D-Pad links"},
    {"dpright", "D-Pad rechts"},
    {"misc1", "Zusatztaste"},
    {"paddle1", "Paddel 1"},
    {"paddle2", "Paddel 2"},
    {"paddle3", "Paddel 3"},
    {"paddle4", "Paddel 4"},
    {"touchpad", "Touchpad"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
};

// In the order of TGameCommand.
constexpr TPadButton BuiltinButtons[GameCommandCount] = {
    TPadButton::DpadLeft,
    TPadButton::DpadRight,
    TPadButton::DpadUp,
    TPadButton::DpadDown,
    TPadButton::A,
    TPadButton::B,
    TPadButton::X,
    TPadButton::Y,
    TPadButton::LeftShoulder,
    TPadButton::RightShoulder,
    TPadButton::LeftTrigger,
    TPadButton::RightTrigger,
    TPadButton::Start,
};

} // namespace

const char* PadButtonName(TPadButton button) {
    const auto i = static_cast<size_t>(button);
    // A negative value becomes a huge size_t, so this one comparison covers both ends of the
    // table.
    return i < PadButtonCount ? ButtonRows[i].Name : "";
}

// The index of the matching row becomes the button; upper and lower case do not matter, and an
// unknown name gives none.
std::optional<TPadButton> PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < PadButtonCount; ++i)
        if (SameAsciiNoCase(name, ButtonRows[i].Name)) return static_cast<TPadButton>(i);
    return std::nullopt;
}

const char* PadButtonCaption(TPadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < PadButtonCount ? ButtonRows[i].Caption : "";
}

const TPadMap& TPadMap::Builtin() {
    static const TPadMap builtin = [] {
        TPadMap map;
        // Copies by position, so entry i is the button of command i; the array itself stays in use
        // as the fallback for ResolveDuplicates.
        std::copy(std::begin(BuiltinButtons), std::end(BuiltinButtons), map.Buttons.begin());
        return map;
    }();
    return builtin;
}

std::optional<TGameCommand> TPadMap::CommandOn(TPadButton button) const {
    // Without this test, None would match the first command that has no button.
    if (button == TPadButton::None) return std::nullopt;
    for (size_t i = 0; i < GameCommandCount; ++i)
        if (Buttons[i] == button) return static_cast<TGameCommand>(i);
    return std::nullopt;
}

void TPadMap::ResolveDuplicates() {
    // BuiltinButtons is already a plain array parallel to Buttons, so it can be passed as it is,
    // unlike the key table.
    ResolveSharedCodes(Buttons, BuiltinButtons);
}

// Back and Guide are refused before the map is consulted, so no assignment can make them valid.
std::optional<std::string> PadRefusalOf(TPadButton button, TGameCommand command,
                                        const TPadMap& buttons) {
    if (button == TPadButton::None) return std::string("Diese Taste kennt das Spiel nicht.");
    if (button == TPadButton::Back)
        return std::string("Back startet ein neues Spiel und kann keinen Befehl bekommen.");
    if (button == TPadButton::Guide)
        return std::string("Guide gehört dem System und kann keinen Befehl bekommen.");
    const std::optional<TGameCommand> owner = buttons.CommandOn(button);
    // A command may keep its own button. With the built-in map, A for Fallen is refused because it
    // is on Tiefer: "A ist schon belegt: eine Ebene tiefer."
    if (owner && *owner != command)
        return std::string(PadButtonCaption(button)) +
               " ist schon belegt: " + CommandCaption(*owner) + ".";
    return std::nullopt;
}

// Derived from the command's action, so the four shifts and the single sink step repeat, while the
// hard drop, turns and pause act once per press; a repeating pause would keep toggling.
bool RepeatsWhileHeld(TGameCommand command) {
    return CommandAction(command).Action == TKeyAction::Move;
}
