// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamepad/Gamepad.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <system_error>

std::vector<QString> DefaultPadModules(const QString& programDir) {
    const QDir dir(programDir);
    return {
        dir.filePath(QStringLiteral(KAVORN_PAD_MODULE_NAME)),
        QDir::cleanPath(
            dir.filePath(QStringLiteral("../" KAVORN_PAD_MODULE_DIR "/" KAVORN_PAD_MODULE_NAME))),
    };
}

TGamepad::TGamepad(std::vector<QString> candidates, TTickClock* clock, TPadTiming timing)
    : Control(timing), Candidates(std::move(candidates)),
      OwnClock(clock ? nullptr : std::make_unique<TSystemTickClock>()),
      Clock(clock ? *clock : *OwnClock) {
    connect(&Timer, &QTimer::timeout, this, &TGamepad::Poll);
}

TGamepad::~TGamepad() {
    if (Loader.joinable()) Loader.join();
    Timer.stop();
    // The module's code is still mapped: a QLibrary never unloads when it goes.
    Source.reset();
}

void TGamepad::Load() {
    {
        std::lock_guard lock(Lock);
        if (Current != TState::Waiting) return;
        Current = TState::Loading;
    }
    try {
        Loader = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        std::lock_guard lock(Lock);
        Current = TState::Absent; // no thread to load with: no pads
    }
    Changed.notify_all();
}

// On the loading thread: the first module that loads and has the entry makes the source.
void TGamepad::Run() {
    std::unique_ptr<IPadSource> source;
    QString loaded;
    for (const QString& candidate : Candidates) {
        if (!QFileInfo(candidate).isFile()) continue;
        QLibrary library(candidate);
        auto make = reinterpret_cast<TMakePadSource>(library.resolve(PadModuleEntry));
        if (!make) {
            library.unload(); // nothing of it is in use
            continue;
        }
        source.reset(make());
        if (source) {
            loaded = candidate;
            break;
        }
    }
    {
        std::lock_guard lock(Lock);
        Source = std::move(source);
        Loaded = loaded;
        Current = Source ? TState::Ready : TState::Absent;
    }
    Changed.notify_all();
    // Reading starts on the window thread; gone with this object if it goes first.
    QMetaObject::invokeMethod(this, &TGamepad::Start, Qt::QueuedConnection);
}

void TGamepad::Start() {
    if (State() != TState::Ready || Timer.isActive()) return;
    Poll(); // a pad connected already is taken at once
}

void TGamepad::Poll() {
    // A command that opens a window of its own runs an event loop, in which the timer fires
    // again: that read waits for the next one.
    if (State() != TState::Ready || Polling) return;
    Polling = true;
    const bool wasConnected = Connected();
    Events.clear();
    Actions.clear();
    Source->Poll(Events);
    Control.Handle(Events, Clock.GetTickCount(), Actions);
    const bool connected = Connected();
    if (connected != wasConnected) emit ConnectedChanged(connected);
    for (const TPadAction& action : Actions) {
        if (action.Kind == TPadAction::TKind::Pressed)
            emit ButtonPressed(action.Button);
        else if (Act)
            Act(action);
    }
    // What the game did meanwhile (a press may have started or paused it) sets the next wait.
    const int interval = PollInterval();
    if (!Timer.isActive() || Timer.interval() != interval) Timer.start(interval);
    Polling = false;
}

int TGamepad::PollInterval() const {
    if (State() != TState::Ready) return 0;
    if (!Connected()) return NoPadInterval;
    return GameRunning && GameRunning() ? PlayInterval : IdleInterval;
}

TGamepad::TState TGamepad::State() const {
    std::lock_guard lock(Lock);
    return Current;
}

void TGamepad::WaitLoaded() const {
    std::unique_lock lock(Lock);
    Changed.wait(lock, [this] { return Current != TState::Loading; });
}

QString TGamepad::Module() const {
    std::lock_guard lock(Lock);
    return Loaded;
}
