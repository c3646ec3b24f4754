// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Platform.h"

#include <cstdlib>

namespace {

// Turns the displays named in the environment into a Qt platform list and exports it for the
// QApplication made later.
bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

std::string ChooseQtPlatform(const std::function<const char*(const char*)>& getenv) {
    auto read = [&](const char* name) { return getenv ? getenv(name) : std::getenv(name); };
    if (IsSet(read("QT_QPA_PLATFORM"))) return {};
    const bool x11 = IsSet(read("DISPLAY"));
    const bool wayland = IsSet(read("WAYLAND_DISPLAY"));
    // Qt tries the names from left to right.
    if (x11 && wayland) return "xcb;wayland";
    if (x11) return "xcb";
    if (wayland) return "wayland";
    return {};
}

void ApplyQtPlatformChoice() {
    const std::string platform = ChooseQtPlatform();
    // The 1 overwrites; otherwise a variable set but empty would stay empty.
    if (!platform.empty()) setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}
