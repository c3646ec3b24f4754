// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/EndSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {
// The pipe of the one object that takes the signals: [0] read by the window thread, [1]
// written by the handler.
int Pipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signal) {
    const int saved = errno;
    const char number = static_cast<char>(signal);
    // Async-signal-safe; a full pipe holds enough signals to end the game already.
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &number, 1);
    errno = saved;
}
} // namespace

TEndSignals::TEndSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        Pipe[0] = Pipe[1] = -1;
        return; // the signals keep their defaults: the program ends as before
    }
    Notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, [this] { ReadPipe(); });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &action, &Before[i]);
}

TEndSignals::~TEndSignals() {
    if (Pipe[0] < 0) return;
    for (size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &Before[i], nullptr);
    delete Notifier;
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
}

void TEndSignals::ReadPipe() {
    // One signal at a time: the first may open a window that waits for the player, and the
    // next, still in the pipe, wakes the notifier again inside that window's event loop.
    char number = 0;
    if (::read(Pipe[0], &number, 1) == 1) emit Received(number);
}
