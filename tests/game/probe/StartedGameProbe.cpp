// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) into the started game by the process-level tests; the game itself
// knows nothing of it. It writes to the file that KAVORN_PROBE_REPORT names, one line a moment:
//   "paint module=0|1"      the main window's first paint, and whether the sound module was
//                           mapped into the process then;
//   "cue <path> module=0|1" a sound cue file opened by the process.
// After the first paint it plays as a hasty player would: a new game ("Neu"), then the drop key
// again and again, until the test ends the process.
#undef _FORTIFY_SOURCE // the probe defines open() itself
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using TOpen = int (*)(const char*, int, ...);
using TOpenAt = int (*)(int, const char*, int, ...);

TOpen RealOpen() {
    static const auto real = reinterpret_cast<TOpen>(dlsym(RTLD_NEXT, "open"));
    return real;
}

// Whether the sound module is mapped into this process now.
bool ModuleMapped() {
    const int fd = RealOpen()("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string maps;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) maps.append(buffer, size_t(n));
    ::close(fd);
    return maps.find(KAVORN_SOUND_MODULE_NAME) != std::string::npos;
}

void Report(const std::string& line) {
    const char* path = std::getenv("KAVORN_PROBE_REPORT");
    if (!path) return;
    const int fd = RealOpen()(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text = line + (ModuleMapped() ? " module=1\n" : " module=0\n");
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

void NoteOpened(const char* path) {
    if (!path) return;
    const size_t n = std::strlen(path);
    if (n > 4 && std::strcmp(path + n - 4, ".mid") == 0) Report(std::string("cue ") + path);
}

mode_t ModeOf(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

class TProbe : public QObject {
public:
    TProbe() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QMainWindow*>(watched);
        if (window && event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            Report("paint");
            QTimer::singleShot(0, this, [this, w = QPointer<QMainWindow>(window)] { Play(w); });
        }
        return false;
    }

private:
    void Play(QPointer<QMainWindow> window) {
        if (!window) return;
        for (QAction* action : window->findChildren<QAction*>())
            if (action->objectName() == QLatin1String("Neu")) action->trigger();
        auto* drops = new QTimer(this);
        connect(drops, &QTimer::timeout, this, [window] {
            if (!window) return;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(window, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QCoreApplication::sendEvent(window, &release);
        });
        drops->start(40);
    }
};

void StartProbe() {
    new TProbe;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)

// The C library's ways to open a file by name, by itself or in a folder: each notes the name
// and hands on to the library's own.
#define KAVORN_PROBE_OPEN(name, type, folderParameter, folderArgument)                             \
    extern "C" __attribute__((visibility("default"))) int name(folderParameter const char* path,   \
                                                               int flags, ...) {                   \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        const mode_t mode = ModeOf(flags, args);                                                   \
        va_end(args);                                                                              \
        NoteOpened(path);                                                                          \
        static const auto real = reinterpret_cast<type>(dlsym(RTLD_NEXT, #name));                  \
        return real(folderArgument path, flags, mode);                                             \
    }
#define KAVORN_IN_FOLDER int dir,
#define KAVORN_FOLDER dir,

KAVORN_PROBE_OPEN(open, TOpen, , )
KAVORN_PROBE_OPEN(open64, TOpen, , )
KAVORN_PROBE_OPEN(openat, TOpenAt, KAVORN_IN_FOLDER, KAVORN_FOLDER)
KAVORN_PROBE_OPEN(openat64, TOpenAt, KAVORN_IN_FOLDER, KAVORN_FOLDER)
