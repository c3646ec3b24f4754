#include "game/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace {
const QByteArray RaiseRequest = "raise\n";
const QByteArray RaiseDone = "ok\n";

QString Sanitised(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        const bool plain = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                           (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'_';
        out += plain ? ch : QChar(u'_');
    }
    return out;
}

// The socket's address; false when the path is too long for one.
bool Address(const QString& path, sockaddr_un& addr) {
    const QByteArray bytes = QFile::encodeName(path);
    addr = {};
    addr.sun_family = AF_UNIX;
    if (static_cast<size_t>(bytes.size()) >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// Held while it lives, so that two starts at the same moment look for a running instance
// and listen one after the other. The lock is the kernel's: it goes with the process however
// that ends, and taking it writes nothing to disk (a lock file written and synced cost a start
// milliseconds on a disk). A start that cannot have it within the time goes on without it.
class TStartLock {
public:
    TStartLock(const QString& path, int timeoutMs)
        : Fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Fd >= 0 && ::flock(Fd, LOCK_EX | LOCK_NB) != 0 &&
               (errno == EWOULDBLOCK || errno == EINTR) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~TStartLock() {
        if (Fd >= 0) ::close(Fd);
    }
    TStartLock(const TStartLock&) = delete;
    TStartLock& operator=(const TStartLock&) = delete;

private:
    int Fd;
};

// Waits up to timeoutMs for fd to become readable.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}
} // namespace

TSingleInstance::TSingleInstance(QString name, QObject* parent)
    : QObject(parent), Name_(std::move(name)) {}

TSingleInstance::~TSingleInstance() {
    if (Listener < 0) return;
    ::close(Listener);
    ::unlink(QFile::encodeName(Path()).constData());
}

QString TSingleInstance::CurrentUser() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty()) user = QString::number(getuid());
    return user;
}

QString TSingleInstance::ServerName(const QString& title, const QString& user) {
    const QString base = Sanitised(title) + u'-' + Sanitised(user);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || !QDir(runtime).exists()) return base;
    return QDir(runtime).filePath(base);
}

QString TSingleInstance::Path() const {
    return QDir::isAbsolutePath(Name_) ? Name_ : QDir::temp().filePath(Name_);
}

bool TSingleInstance::Claim(int timeoutMs) {
    // Two starts at the same moment: the lock lets one of them look and listen first, and the
    // other then finds it.
    const TStartLock lock(Path() + QStringLiteral(".lock"), timeoutMs * 2);
    if (HandOver(timeoutMs)) return false;
    // Nobody answers: a name still there is left over from an instance that died.
    sockaddr_un addr;
    if (!Address(Path(), addr)) return true; // no socket: this start runs on its own
    ::unlink(addr.sun_path);
    Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (Listener < 0) return true;
    // Only the user may connect: the socket is made with no access for others.
    const mode_t mask = ::umask(077);
    const bool bound = ::bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(mask);
    if (!bound || ::listen(Listener, 8) != 0) {
        ::close(Listener);
        Listener = -1;
        return true;
    }
    auto* notifier = new QSocketNotifier(Listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void TSingleInstance::Accept() {
    for (;;) {
        const int connection = ::accept4(Listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) return;
        Serve(connection);
    }
}

void TSingleInstance::Serve(int connection) {
    // The request is one short line; it is read as it comes, without blocking the window.
    auto* notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
    auto line = std::make_shared<QByteArray>();
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, connection, line] {
        char buffer[64];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n > 0) line->append(buffer, static_cast<qsizetype>(n));
        const bool ended = n <= 0 || line->contains('\n') || line->size() > 64;
        if (!ended) return;
        if (line->startsWith(RaiseRequest)) {
            emit RaiseRequested();
            ::send(connection, RaiseDone.constData(), static_cast<size_t>(RaiseDone.size()),
                   MSG_NOSIGNAL);
        }
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(connection);
    });
}

bool TSingleInstance::HandOver(int timeoutMs) {
    sockaddr_un addr;
    if (!Address(Path(), addr)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    ::send(fd, RaiseRequest.constData(), static_cast<size_t>(RaiseRequest.size()), MSG_NOSIGNAL);
    // The running instance answers once its window has been asked to come forward; a running
    // instance that is busy still counts as running.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray answer;
    while (!answer.contains('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 || !WaitReadable(fd, static_cast<int>(left))) break;
        char buffer[16];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(fd);
    return true;
}
