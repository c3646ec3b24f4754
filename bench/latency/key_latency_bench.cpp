// SPDX-License-Identifier: GPL-3.0-or-later
// Key press to new picture, measured in the display server: the game beside a bare Qt window
// that shows a key on a picture of the pit's size (minimal_key_window.cpp). Both run in turn on
// a private Xvfb; the keys are sent with XTest and the pictures seen by XDamage on the program's
// window, so the time counts everything from the key's arrival to the pixels in the server.
// For the game it also measures an animated turn: how many pictures it takes and how long from
// the first to the last, and the same with "Animation" off.
//
// With --shots DIR it also saves the window as the server holds it at each picture of one
// animated turn (turn-1.ppm, turn-2.ppm, ...), to look at the steps a player sees.
//
// With --game PROGRAM it measures another build of the game (started in its own folder).
//
// usage: kavorn_key_latency_bench [--rounds R] [--presses N] [--turns M] [--shots DIR]
//                                 [--game PROGRAM]
#include "bench/support/ChildProcesses.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cstring>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
std::string GameProgram = KAVORN_GAME_PROGRAM; // the game measured
using Ms = std::chrono::duration<double, std::milli>;

struct TDisplay {
    Display* X = nullptr;
    int DamageEvent = 0;
};

// The viewable top-level window of process `pid`, by its _NET_WM_PID.
Window WindowOf(Display* x, pid_t pid) {
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && *reinterpret_cast<unsigned long*>(data) == unsigned(pid)) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable)
                found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// Waits up to `ms` for events; true when one is there.
bool WaitForEvent(Display* x, double ms) {
    if (XPending(x)) return true;
    pollfd fd{ConnectionNumber(x), POLLIN, 0};
    return poll(&fd, 1, int(ms)) > 0 && XPending(x);
}

// The times of the damage reports on the window within `windowMs` of now, relative to `start`.
std::vector<double> DamageTimes(const TDisplay& d, Clock::time_point start, double windowMs,
                                bool firstOnly) {
    std::vector<double> times;
    for (;;) {
        const double left = windowMs - Ms(Clock::now() - start).count();
        if (left <= 0 || !WaitForEvent(d.X, left)) break;
        XEvent e;
        XNextEvent(d.X, &e);
        if (e.type == d.DamageEvent + XDamageNotify) {
            times.push_back(Ms(Clock::now() - start).count());
            if (firstOnly) break;
        }
    }
    return times;
}

void Drain(const TDisplay& d, double quietMs) {
    while (WaitForEvent(d.X, quietMs)) {
        XEvent e;
        XNextEvent(d.X, &e);
    }
}

void Press(Display* x, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(x, sym);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    XFlush(x);
}

// Damage reports closer than this belong to one picture (one flush of the window).
constexpr double SamePictureMs = 3.0;

struct TTurn {
    double FirstMs = 0; // key to the first picture
    double SpanMs = 0;  // first picture to the last
    int Pictures = 0;
};

TTurn Pictures(const std::vector<double>& times) {
    TTurn t;
    if (times.empty()) return t;
    t.FirstMs = times.front();
    double last = -1e9;
    for (double time : times) {
        if (time - last > SamePictureMs) {
            ++t.Pictures;
            t.SpanMs = time - times.front();
        }
        last = time;
    }
    return t;
}

struct TRun {
    std::vector<double> Shifts; // ms from key to the first damage
    std::vector<TTurn> Turns;
    int Width = 0, Height = 0;
};

std::vector<std::string> Environment(const std::string& home, const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const char* name :
             {"HOME=", "XDG_", "DISPLAY=", "QT_QPA_PLATFORM=", "WAYLAND_", "KAVORN_"})
            drop = drop || entry.rfind(name, 0) == 0;
        if (!drop) env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_RUNTIME_DIR=" + home);
    env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    env.push_back("DISPLAY=" + display);
    return env;
}

// Starts a program, waits for its window and gives it the keyboard; runs `measure`, ends it.
template <class Measure>
bool Run(const TDisplay& d, const std::vector<std::string>& argv, const std::string& workDir,
         const std::string& home, const std::string& display, Measure measure) {
    const pid_t pid = bench::Spawn(argv, Environment(home, display), workDir);
    if (pid < 0) return false;
    Window window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        window = WindowOf(d.X, pid);
    }
    bool done = false;
    if (window) {
        XSetInputFocus(d.X, window, RevertToParent, CurrentTime);
        XSync(d.X, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the first pictures
        const Damage damage = XDamageCreate(d.X, window, XDamageReportRawRectangles);
        XWindowAttributes a;
        XGetWindowAttributes(d.X, window, &a);
        Drain(d, 50);
        measure(window, a.width, a.height);
        XDamageDestroy(d.X, damage);
        XSync(d.X, False);
        done = true;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return done;
}

// Left and Right in turn: every press moves the piece (or the minimal window's picture).
void MeasureShifts(const TDisplay& d, int presses, TRun& run) {
    for (int i = 0; i < presses; ++i) {
        const Clock::time_point start = Clock::now();
        Press(d.X, i % 2 ? XK_Right : XK_Left);
        const std::vector<double> t = DamageTimes(d, start, 300, true);
        if (!t.empty()) run.Shifts.push_back(t.front());
        Drain(d, 30);
    }
}

// "e" and "d" in turn: a quarter turn about z and back.
void MeasureTurns(const TDisplay& d, int turns, TRun& run) {
    for (int i = 0; i < turns; ++i) {
        const Clock::time_point start = Clock::now();
        Press(d.X, i % 2 ? XK_d : XK_e);
        const TTurn t = Pictures(DamageTimes(d, start, 150, false));
        if (t.Pictures > 0) run.Turns.push_back(t);
        Drain(d, 30);
    }
}

// The window's pixels as the server holds them now, as a binary PPM file.
void SaveWindow(Display* x, Window window, int w, int h, const fs::path& file) {
    XImage* image = XGetImage(x, window, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return;
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int px = 0; px < w; ++px) {
            const unsigned long p = XGetPixel(image, px, y);
            const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
            out.write(rgb, 3);
        }
    XDestroyImage(image);
}

// One animated turn, the window saved at each of its pictures.
void ShootTurn(const TDisplay& d, Window window, int w, int h, const fs::path& folder) {
    fs::create_directories(folder);
    const Clock::time_point start = Clock::now();
    Press(d.X, XK_e);
    int shot = 0;
    double last = -1e9;
    for (;;) {
        const double left = 150 - Ms(Clock::now() - start).count();
        if (left <= 0 || !WaitForEvent(d.X, left)) break;
        XEvent e;
        XNextEvent(d.X, &e);
        if (e.type != d.DamageEvent + XDamageNotify) continue;
        const double now = Ms(Clock::now() - start).count();
        if (now - last > SamePictureMs) {
            Drain(d, 1); // the rest of this picture's reports
            SaveWindow(d.X, window, w, h, folder / ("turn-" + std::to_string(++shot) + ".ppm"));
            std::printf("picture %d of the turn at %.3f ms, saved\n", shot, now);
        }
        last = now;
    }
    Drain(d, 30);
}

std::optional<TRun> RunGame(const TDisplay& d, const std::string& display, bool animation,
                            int presses, int turns, const std::string& shots = {}) {
    const std::string home = bench::TempDir("latency-home");
    const fs::path data = fs::path(home) / ".local/share/3dkavorn";
    fs::create_directories(data);
    // Level 0: a fall step only every 5275 ms, so that few fall into a measurement.
    std::ofstream(data / "3DKavorn.ini")
        << "[Einstellungen]\r\nLevel=0\r\nTon=0\r\nAnimation=" << (animation ? 1 : 0) << "\r\n";
    TRun run;
    const bool ok = Run(d, {GameProgram}, fs::path(GameProgram).parent_path().string(), home,
                        display, [&](Window window, int w, int h) {
                            run.Width = w;
                            run.Height = h;
                            Press(d.X, XK_F2); // a new game
                            Drain(d, 300);
                            if (!shots.empty()) ShootTurn(d, window, w, h, shots);
                            MeasureShifts(d, presses, run);
                            MeasureTurns(d, turns, run);
                        });
    fs::remove_all(home);
    return ok ? std::optional<TRun>(run) : std::nullopt;
}

std::optional<TRun> RunMinimal(const TDisplay& d, const std::string& display, int w, int h,
                               int presses) {
    const std::string home = bench::TempDir("latency-home");
    TRun run;
    const bool ok = Run(d, {KAVORN_MINIMAL_KEY_PROGRAM, std::to_string(w), std::to_string(h)}, "",
                        home, display, [&](Window, int, int) { MeasureShifts(d, presses, run); });
    fs::remove_all(home);
    return ok ? std::optional<TRun>(run) : std::nullopt;
}

template <class F> std::vector<double> Field(const std::vector<TTurn>& turns, F f) {
    std::vector<double> v;
    for (const TTurn& t : turns) v.push_back(f(t));
    return v;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 5, presses = 60, turns = 20;
    std::string shots;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--presses"))
            presses = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--turns"))
            turns = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shots"))
            shots = argv[++i];
        else if (!std::strcmp(argv[i], "--game"))
            GameProgram = argv[++i];
    }
    pid_t server = -1;
    const std::string display = bench::StartXvfb(server);
    if (display.empty()) {
        std::printf("no Xvfb: key latency needs a display server (apt-get install xvfb)\n");
        return 1;
    }
    TDisplay d;
    for (int i = 0; i < 100 && !d.X; ++i) {
        d.X = XOpenDisplay(display.c_str());
        if (!d.X) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int damageError = 0, major = 0, minor = 0;
    if (!d.X || !XDamageQueryExtension(d.X, &d.DamageEvent, &damageError) ||
        !XTestQueryExtension(d.X, &damageError, &damageError, &major, &minor)) {
        std::printf("the display %s lacks XDamage or XTest\n", display.c_str());
        if (server > 0) kill(server, SIGTERM), waitpid(server, nullptr, 0);
        return 1;
    }
    std::printf("display %s (Xvfb); %d rounds of %d shifts each for the game and the minimal "
                "window, in turn; %d turns per game\n",
                display.c_str(), rounds, presses, turns);

    std::vector<double> gameShifts, minimalShifts, ratios;
    std::vector<TTurn> animated, jumps;
    for (int r = 0; r < rounds; ++r) {
        const std::optional<TRun> game =
            RunGame(d, display, true, presses, turns, r == 0 ? shots : std::string());
        if (!game) {
            std::printf("round %d: the game's window did not appear\n", r);
            continue;
        }
        const std::optional<TRun> minimal =
            RunMinimal(d, display, game->Width, game->Height, presses);
        if (!minimal) {
            std::printf("round %d: the minimal window did not appear\n", r);
            continue;
        }
        const double g = bench::Median(game->Shifts), m = bench::Median(minimal->Shifts);
        std::printf("round %d: shift to picture, median: game %.3f ms (%zu of %d), minimal %.3f ms "
                    "(%zu of %d), ratio %.2f\n",
                    r, g, game->Shifts.size(), presses, m, minimal->Shifts.size(), presses,
                    m > 0 ? g / m : 0.0);
        gameShifts.insert(gameShifts.end(), game->Shifts.begin(), game->Shifts.end());
        minimalShifts.insert(minimalShifts.end(), minimal->Shifts.begin(), minimal->Shifts.end());
        if (m > 0) ratios.push_back(g / m);
        animated.insert(animated.end(), game->Turns.begin(), game->Turns.end());
    }
    if (const std::optional<TRun> plain = RunGame(d, display, false, 0, turns))
        jumps = plain->Turns;

    const double g = bench::Median(gameShifts), m = bench::Median(minimalShifts);
    std::printf("\nshift, key to picture in the server (median of all presses):\n"
                "  game    %8.3f ms\n  minimal %8.3f ms\n  ratio   %8.2f (median of the rounds' "
                "ratios %.2f; goal: at most 1.2)\n",
                g, m, m > 0 ? g / m : 0.0, bench::Median(ratios));
    const auto report = [](const char* what, const std::vector<TTurn>& t) {
        std::printf("turn, %s (%zu turns): key to first picture %.3f ms, pictures %.0f, first to "
                    "last picture %.3f ms (median)\n",
                    what, t.size(),
                    bench::Median(Field(t, [](const TTurn& x) { return x.FirstMs; })),
                    bench::Median(Field(t, [](const TTurn& x) { return double(x.Pictures); })),
                    bench::Median(Field(t, [](const TTurn& x) { return x.SpanMs; })));
    };
    report("Animation on", animated);
    report("Animation off", jumps);
    std::printf("(a frame of a 60 Hz screen is 16.7 ms; goal: an animated turn spans at least two "
                "frames, 33.3 ms)\n");

    XCloseDisplay(d.X);
    if (server > 0) kill(server, SIGTERM), waitpid(server, nullptr, 0);
    return 0;
}
