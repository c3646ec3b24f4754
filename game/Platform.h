// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Qt's window systems the game runs on. The game places some of its windows itself
// (the pause window over the pit, the About and highscore windows centred on the main window)
// and keeps some on top; an X11 client may do both, a Wayland client may not. So on a desktop
// that offers both (XWayland), the game runs on X11, and on Wayland only where there is no X.
#pragma once

#include <functional>
#include <string>

// The value for QT_QPA_PLATFORM, or an empty string to leave the choice as it is: the player's
// own QT_QPA_PLATFORM, or Qt's default when there is no display at all. A variable that is set
// but empty counts as unset. With both displays, Wayland is named as the fallback, so that a
// stale DISPLAY (left over from an ssh session, say) does not stop the game from starting.
// `getenv` reads the environment; tests pass their own.
std::string ChooseQtPlatform(const std::function<const char*(const char*)>& getenv = nullptr);

// Puts the choice into QT_QPA_PLATFORM. Call it before the QApplication is made; Qt's own
// -platform argument still overrides it.
void ApplyQtPlatformChoice();
