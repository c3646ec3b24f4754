// What the main window takes from its surroundings, and the window made with it, for those who
// need no more of it than a window (the benchmarks).
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class ISoundPlayer;
class TGamepad;
class TPauseForm;
class TTickClock;

struct TFormEnvironment {
    QString ProgramDir;              // empty: the player's data folder
    TTickClock* Clock = nullptr;     // none: the system tick count
    ISoundPlayer* Sound = nullptr;   // none: silent
    TPauseForm* PauseForm = nullptr; // none: the window makes its own
    TGamepad* Gamepad = nullptr;     // none: no pads
};

// The main window as the game makes it.
std::unique_ptr<QWidget> MakeMainWindow(const TFormEnvironment& env = {});
