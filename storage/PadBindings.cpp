// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/PadBindings.h"

namespace {
constexpr std::string_view Section = "Gamepad";

} // namespace

TPadMap ReadPadButtons(const TIniText& ini) {
    TPadMap buttons = TPadMap::Builtin();
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        const auto text = ini.Read(Section, CommandName(command));
        if (!text) continue;
        const auto button = PadButtonFromName(*text);
        // Only Back and Guide are refused here; buttons taken twice are mended below.
        if (button && !PadRefusalOf(*button, command, TPadMap{}))
            buttons.SetButton(command, *button);
    }
    // This waits until the loop has read every line: if the file swaps two commands' buttons, both
    // hold the same one after the first line, and the second parts them.
    buttons.ResolveDuplicates();
    return buttons;
}

void WritePadButtons(TIniText& ini, const TPadMap& buttons) {
    bool listed = false;
    // One line found is enough, even one that names no button, as only its presence counts.
    for (size_t i = 0; i < GameCommandCount && !listed; ++i)
        listed = ini.Read(Section, CommandName(static_cast<TGameCommand>(i))).has_value();
    // Where lines exist, even the built-in map is written, or old choices would stay and be read
    // back.
    if (!listed && buttons == TPadMap::Builtin()) return;
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        ini.Write(Section, CommandName(command), PadButtonName(buttons.Button(command)));
    }
}
