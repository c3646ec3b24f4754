// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window takes from its surroundings, and the window made with it, for those who
// need no more of it than a window (the benchmarks).
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ISoundPlayer;
class TGamepad;
class TPauseForm;
class TTickClock;

// The dialogs with which the window asks or tells the player; each left empty is the real one.
// The tests answer them, so that no test waits for a player.
struct TFormDialogs {
    std::function<bool(const QString& question)> AskYesNo;           // "Bestätigen", Ja / Nein
    std::function<void(const QString& text, bool error)> ShowNotice; // titled with the title
    std::function<QString()> ChooseDosFile; // the chosen file, or empty when cancelled
    std::function<void()> ShowAbout;        // the About window, modally
};

struct TFormEnvironment {
    QString ProgramDir;              // empty: the player's data folder
    TTickClock* Clock = nullptr;     // none: the system tick count
    ISoundPlayer* Sound = nullptr;   // none: silent
    TPauseForm* PauseForm = nullptr; // none: the window makes its own
    TGamepad* Gamepad = nullptr;     // none: no pads
    TFormDialogs Dialogs;            // none given: the real dialogs
};

// The main window as the game makes it.
std::unique_ptr<QWidget> MakeMainWindow(const TFormEnvironment& env = {});
