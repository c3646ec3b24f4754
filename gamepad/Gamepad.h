// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepads in the game: the SDL module is loaded on a thread of its own once the main
// window is on the screen, and then read by a timer on the window thread, as seldom as the
// game allows: once a second while no pad is connected (to notice one being plugged in), ten
// times a second while a pad is connected and no piece falls, and a hundred times a second
// while one falls. A missing or broken module, or an SDL that does not start, means a game
// without pads, and nothing is printed.
#pragma once

#include "gamepad/PadControl.h"
#include "gamepad/PadSource.h"
#include "model/TickClock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Where the program looks for the pad module, in order: beside the program (the build folder),
// and in the game's library folder of the installed tree, lib/games/3dkavorn/ beside the
// program's own folder (bin/ or games/).
std::vector<QString> DefaultPadModules(const QString& programDir);

class TGamepad : public QObject {
    Q_OBJECT
public:
    enum class TState { Waiting, Loading, Ready, Absent };

    // How often the pads are read, in ms, by what the game is doing.
    static constexpr int NoPadInterval = 1000;
    static constexpr int IdleInterval = 100;
    static constexpr int PlayInterval = 10;

    // The clock times the repeats of held buttons; none: the system tick count.
    explicit TGamepad(std::vector<QString> candidates, TTickClock* clock = nullptr,
                      TPadTiming timing = {});
    // Waits for the loading thread; the module's source goes, the module stays loaded.
    ~TGamepad() override;
    TGamepad(const TGamepad&) = delete;
    TGamepad& operator=(const TGamepad&) = delete;

    // Starts loading the first candidate that loads, on a thread of its own; returns at once.
    // Reading starts when it is loaded. Only the first call counts.
    void Load();

    // Whether a piece falls (the fall timer runs): the pads are then read often. None: never.
    std::function<bool()> GameRunning;
    // Carries out what a pad asks of the game (commands, a new game, a pad pulled out).
    std::function<void(const TPadAction&)> Act;
    // The commands' buttons; the window points it at the game's settings.
    TPadControl Control;

    // Whether a pad is connected.
    bool Connected() const { return Control.PadCount() > 0; }

    // Reads the pads now and hands on what they did, as the timer does; nothing before the
    // module is loaded.
    void Poll();
    // The timer's interval for what the game is doing now; 0 while no module is there.
    int PollInterval() const;
    // Whether the timer reads the pads.
    bool Reading() const { return Timer.isActive(); }

    // ---- for tests and measurements ----
    TState State() const;
    // Waits until loading is over (Ready or Absent); returns at once while Waiting.
    void WaitLoaded() const;
    QString Module() const; // the file loaded, empty while none

signals:
    // The first pad has been connected, or the last pulled out.
    void ConnectedChanged(bool connected);
    // A button went down, whatever command is on it (the key dialog takes it).
    void ButtonPressed(TPadButton button);

private:
    void Run();
    void Start();

    const std::vector<QString> Candidates;
    std::unique_ptr<TSystemTickClock> OwnClock;
    TTickClock& Clock;
    mutable std::mutex Lock;
    mutable std::condition_variable Changed;
    TState Current = TState::Waiting;
    std::unique_ptr<IPadSource> Source; // made on the loading thread, then read on this one
    QString Loaded;
    std::thread Loader;
    QTimer Timer;
    std::vector<TPadEvent> Events;   // reused from poll to poll
    std::vector<TPadAction> Actions; // reused from poll to poll
    bool Polling = false;            // a read is handing on what the pads did
};
