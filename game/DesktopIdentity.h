// SPDX-License-Identifier: GPL-3.0-or-later
// How the game makes itself known to the desktop: by the application id its installed desktop
// entry is named after, so that docks and Wayland compositors match its windows to that entry,
// and by its icon on every window.
#pragma once

#include <QIcon>

// Names the desktop entry. Cheap; call it before the first window is shown, when a Wayland
// compositor learns the id.
void NameDesktopEntry();

// The icon every window of the game carries, at the sizes title bars, task bars and docks ask
// for.
QIcon GameIcon();

// Gives every window of the game its icon, drawn by the code the installed icons come from.
// Drawing it is work the first frame does not need.
void ShowGameIcon();
