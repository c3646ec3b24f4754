// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/SingleInstance.h"
#include "game/GameLog.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>

namespace {
// Lets a start find out whether a game already runs on its data folder, and if so asks that game
// to raise its window. Claim tries to lock the folder; if that fails, HandOver sends a request
// line over a local socket and waits for the reply that Serve writes in the other process. The
// socket's name is made from the folder's identity, so Claim sets it before Listen or HandOver
// uses it. The listening side works through Qt notifiers and needs a running event loop.
const QByteArray RaiseRequest = "raise\n";
const QByteArray RaiseDone = "ok\n";

// The abstract address of a name: a zero byte, then the name. Its length counts exactly.
socklen_t Address(const QString& name, sockaddr_un& addr) {
    const QByteArray bytes = name.toUtf8();
    addr = {};
    addr.sun_family = AF_UNIX;
    // One byte is kept for the leading zero. A longer name is cut, and alike on both sides, since
    // Listen and HandOver both come through here.
    const size_t size = std::min(static_cast<size_t>(bytes.size()), sizeof(addr.sun_path) - 1);
    std::memcpy(addr.sun_path + 1, bytes.constData(), size);
    // In an abstract address every byte within the length belongs to the name, so passing the
    // whole structure would add its trailing zeros to it.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
}

// Waits up to timeoutMs for fd to become readable.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // A hang-up or error also counts as readable, and recv then reports it. A timeout and a failed
    // poll both give false.
    return ::poll(&p, 1, timeoutMs) > 0;
}
} // namespace

TSingleInstance::TSingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent), Folder(std::move(dataFolder)) {}

TSingleInstance::~TSingleInstance() {
    // -1 means not open. An abstract name vanishes with its socket, so there is no file to remove.
    if (Listener >= 0) ::close(Listener);
    if (FolderLock >= 0) ::close(FolderLock);
}

TSingleInstance::TClaim TSingleInstance::Claim(int timeoutMs) {
    QDir().mkpath(Folder);
    // Close-on-exec matters for the lock: a child process that inherited the descriptor would keep
    // the folder locked after the game ends.
    const int fd =
        ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        qCWarning(lcInstance) << "data folder" << Folder << "cannot be opened:" << strerror(errno)
                              << "- this game runs without the check";
        if (fd >= 0) ::close(fd);
        return TClaim::First; // no folder to hold: this start runs on its own
    }
    // The folder itself, not its spelling: a link or another path to it is the same folder.
    Name_ = QStringLiteral("3dkavorn-%1-%2")
                .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                .arg(static_cast<qulonglong>(st.st_ino), 0, 16);
    // Does not wait if the lock is held. The kernel drops it when the process ends, even by a
    // crash, so no stale lock is left behind.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        qCInfo(lcInstance) << "first game on" << Folder << "as" << Name_;
        FolderLock = fd;
        Listen();
        return TClaim::First;
    }
    ::close(fd);
    // A failed lock does not tell who holds it; only the socket shows whether it is a game.
    switch (HandOver(timeoutMs)) {
    case THandOver::Answered:
        qCInfo(lcInstance) << "the game on" << Folder << "was raised; this start ends";
        return TClaim::HandedOver;
    case THandOver::NoAnswer:
        qCWarning(lcInstance) << "the game on" << Folder << "did not answer within" << timeoutMs
                              << "ms";
        return TClaim::NotAnswering;
    case THandOver::NoGame: break;
    }
    qCInfo(lcInstance) << "another program holds the lock of" << Folder
                       << "and no game listens: this game runs";
    // Another program holds the folder's lock, and no game listens: this start runs, and
    // listens for later starts all the same.
    Listen();
    // FolderLock stays -1 here, so this game runs without holding the folder.
    return TClaim::First;
}

// A failure here costs only the hand-over from later starts; Claim returns First all the same.
void TSingleInstance::Listen() {
    sockaddr_un addr;
    const socklen_t size = Address(Name_, addr);
    Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (Listener < 0) {
        qCWarning(lcInstance) << "no socket to listen on:" << strerror(errno);
        return;
    }
    if (::bind(Listener, reinterpret_cast<sockaddr*>(&addr), size) != 0 ||
        ::listen(Listener, 8) != 0) {
        qCWarning(lcInstance) << "cannot listen as" << Name_ << ":" << strerror(errno)
                              << "- later starts are not handed over";
        ::close(Listener);
        Listener = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(Listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
}

void TSingleInstance::Accept() {
    // One activation can stand for several waiting starts, so all are taken. The listener does not
    // block, and the loop ends when none is left.
    for (;;) {
        const int connection = ::accept4(Listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) return;
        Serve(connection);
    }
}

void TSingleInstance::Serve(int connection) {
    // The request is one short line; it is read as it comes, without blocking the window.
    auto* notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
    // Shared with the handler, which outlives this call and may run several times before the line
    // is complete.
    auto line = std::make_shared<QByteArray>();
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, connection, line] {
        char buffer[64];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n > 0) line->append(buffer, static_cast<qsizetype>(n));
        // "rai" alone waits for more; with "se\n" after it the line is complete. A closed
        // connection or more than 64 bytes ends it too, so the buffer cannot grow without limit.
        const bool ended = n <= 0 || line->contains('\n') || line->size() > 64;
        if (!ended) return;
        if (line->startsWith(RaiseRequest)) {
            qCInfo(lcInstance) << "a later start asks to raise the window";
            // Emitted before the reply, so directly connected slots have run when the other side
            // reads it. MSG_NOSIGNAL below keeps a sender that has already gone from ending this
            // game with SIGPIPE.
            emit RaiseRequested();
            ::send(connection, RaiseDone.constData(), static_cast<size_t>(RaiseDone.size()),
                   MSG_NOSIGNAL);
        }
        // Disabled before the close, since the descriptor's number may be reused while the
        // notifier awaits deletion. It cannot be deleted at once, as its own signal is still
        // running.
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(connection);
    });
}

TSingleInstance::THandOver TSingleInstance::HandOver(int timeoutMs) {
    sockaddr_un addr;
    const socklen_t size = Address(Name_, addr);
    const auto now = std::chrono::steady_clock::now();
    // Both deadlines count from the same moment: with timeoutMs 2000, connecting is tried for
    // about 100 ms and the answer may take until 2000 ms.
    const auto until = now + std::chrono::milliseconds(timeoutMs);
    // A game listens the moment it has the folder: one that has just taken it is given a
    // moment; no listener after that means the lock is another program's.
    const auto listening = now + std::chrono::milliseconds(std::min(timeoutMs, 100));
    auto left = [&] {
        // Never below zero, because poll takes a negative timeout as waiting forever.
        return static_cast<int>(
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       until - std::chrono::steady_clock::now())
                                       .count()));
    };
    int fd = -1;
    while (fd < 0) {
        // A fresh socket for each try, as the state of one whose connect failed is not specified.
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return THandOver::NoGame;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0) break;
        ::close(fd);
        fd = -1;
        // Checked after a try, so even a timeout of 0 tries to connect once.
        if (std::chrono::steady_clock::now() >= listening) return THandOver::NoGame;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::send(fd, RaiseRequest.constData(), static_cast<size_t>(RaiseRequest.size()), MSG_NOSIGNAL);
    QByteArray answer;
    while (!answer.contains('\n')) {
        // The time left is worked out anew for each piece, so an answer in small parts cannot
        // stretch the wait.
        if (left() == 0 || !WaitReadable(fd, left())) break;
        char buffer[16];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(fd);
    // Something accepted the connection but did not confirm, which differs from NoGame: Claim then
    // does not let this start run as the first.
    return answer.startsWith(RaiseDone) ? THandOver::Answered : THandOver::NoAnswer;
}
