// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end a program from outside: SIGTERM (a logout, the service manager, kill),
// SIGHUP (the terminal closed) and SIGINT (Ctrl+C in it). The handler only writes the signal's
// number into a pipe; the window thread reads it there and ends the game as its close box
// would.
#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

class TEndSignals : public QObject {
    Q_OBJECT
public:
    // Takes the three signals for this object; one object at a time.
    explicit TEndSignals(QObject* parent = nullptr);
    // Gives the signals back to the handlers they had before.
    ~TEndSignals() override;

    static constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};

signals:
    // One of the signals arrived; on the window thread, in the order they came.
    void Received(int signal);

private:
    void ReadPipe();
    QSocketNotifier* Notifier = nullptr;
    struct sigaction Before[3] = {};
};
