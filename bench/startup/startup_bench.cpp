// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game beside a bare Qt window: both programs are started in turn, interleaved,
// on a private X display (Xvfb; offscreen where there is none), each stopping itself at its
// first paint (KAVORN_STOP_AT_FIRST_PAINT). Reports the medians of the time from exec to the
// first paint and their ratio, the median of the ratios of each start to its neighbour, the
// resident memory and the shared libraries mapped at the first
// paint, and the resident memory some seconds later, once the game has loaded its sound.
// The game's sound output is ALSA's null device, so that its soundfont really is loaded.
// Besides the N starts that wait for the later memory, it makes M quick starts that end at the
// first paint: the time's median is taken over all of them, as a few starts on a shared machine
// scatter widely.
//
// With --idle, the N starts that wait also count the wakeups of each program (the context
// switches of all its threads, and of its window thread alone) over that many seconds once the
// later memory is taken: the game and the bare window, and the game with a gamepad connected (a
// virtual one; pad_game.cpp) while no game has started, while a game is paused and while a piece
// falls. --game puts another build of the game in its place (the game of an earlier commit, say);
// given several times, it starts each of those builds in every round, beside the same bare
// window, and gives each one's figures and the ratio of each start to the first build's start of
// the same round: whether one build starts faster than another, beyond the machine's noise.
//
// usage: kavorn_startup_bench [--runs N] [--starts M] [--later SECONDS] [--idle SECONDS]
//                             [--game PROGRAM]... [--libraries]
#include "bench/support/ChildProcesses.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Median;
using bench::Spawn;
using bench::StartXvfb;
using bench::TempDir;
using Clock = std::chrono::steady_clock;

struct TSample {
    double FirstPaintMs = 0;
    double RssAtPaintMb = 0;
    double RssLaterMb = 0;
    bool Later = false; // RssLaterMb was measured
    double WakeupsPerSecond = 0;
    double WindowThreadWakeups = 0; // a second, of the window thread alone
    int Round = 0;                  // of the interleaved starts
    std::set<std::string> LibrariesAtPaint;
};

struct TProgram {
    const char* Name;
    std::string Path;
    std::string WorkDir;
    std::vector<std::string> Args;
    std::vector<TSample> Samples;
};

double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

std::set<std::string> MappedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) libraries.insert(path);
    }
    return libraries;
}

// The environment of every start: ours, with a private home and the display chosen.
std::vector<std::string> Environment(const std::string& home, const std::string& display,
                                     const std::string& alsaConfig) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* drop : {"HOME=", "XDG_", "DISPLAY=", "QT_QPA_PLATFORM=", "WAYLAND_",
                                 "ALSA_CONFIG_PATH=", "KAVORN_"})
            if (entry.rfind(drop, 0) == 0) goto skip;
        env.push_back(entry);
    skip:;
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_RUNTIME_DIR=" + home);
    env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    env.push_back(display.empty() ? "QT_QPA_PLATFORM=offscreen" : "DISPLAY=" + display);
    env.push_back("ALSA_CONFIG_PATH=" + alsaConfig);
    env.push_back("KAVORN_STOP_AT_FIRST_PAINT=1");
    return env;
}

// Every context switch of every thread of the process so far (of the window thread alone with
// `windowThread`): each time one of them woke up.
long long ContextSwitches(pid_t pid, bool windowThread = false) {
    long long total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        if (windowThread && task.path().filename() != std::to_string(pid)) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atoll(line.c_str() + line.find(':') + 1);
    }
    return total;
}

bool RunOnce(TProgram& program, const std::string& display, const std::string& alsaConfig,
             double laterSeconds, double idleSeconds, int round) {
    const std::string home = TempDir("home");
    const std::vector<std::string> env = Environment(home, display, alsaConfig);
    const Clock::time_point start = Clock::now();
    std::vector<std::string> argv{program.Path};
    argv.insert(argv.end(), program.Args.begin(), program.Args.end());
    const pid_t pid = Spawn(argv, env, program.WorkDir);
    if (pid < 0) return false;
    int status = 0;
    waitpid(pid, &status, WUNTRACED);
    TSample sample;
    sample.Round = round;
    sample.FirstPaintMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool stopped = WIFSTOPPED(status);
    if (stopped) {
        sample.RssAtPaintMb = ResidentMb(pid);
        sample.LibrariesAtPaint = MappedLibraries(pid);
        if (laterSeconds > 0) {
            kill(pid, SIGCONT);
            std::this_thread::sleep_for(std::chrono::duration<double>(laterSeconds));
            sample.RssLaterMb = ResidentMb(pid);
            sample.Later = true;
            if (idleSeconds > 0) {
                const long long before = ContextSwitches(pid);
                const long long windowBefore = ContextSwitches(pid, true);
                std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
                sample.WakeupsPerSecond = double(ContextSwitches(pid) - before) / idleSeconds;
                sample.WindowThreadWakeups =
                    double(ContextSwitches(pid, true) - windowBefore) / idleSeconds;
            }
        }
        kill(pid, SIGKILL); // a stopped program ends too
        waitpid(pid, &status, 0);
    }
    fs::remove_all(home);
    if (stopped) program.Samples.push_back(sample);
    return stopped;
}

// The time to the first paint of each game start over that of the other program's start in the
// same round (the minimal program's, or another build's). The machine speeds up and slows down
// with its other work; a start and its neighbour share that, so these ratios scatter far less
// than the times do.
std::vector<double> PairedRatios(const TProgram& game, const TProgram& other) {
    std::vector<double> ratios;
    for (const TSample& g : game.Samples)
        for (const TSample& m : other.Samples)
            if (m.Round == g.Round && m.FirstPaintMs > 0)
                ratios.push_back(g.FirstPaintMs / m.FirstPaintMs);
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

template <typename F> double MedianOf(const TProgram& p, F field, bool laterOnly = false) {
    std::vector<double> v;
    for (const TSample& s : p.Samples)
        if (s.Later || !laterOnly) v.push_back(field(s));
    return Median(v);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    int starts = 40;
    double later = 4.0;
    double idle = 0;
    std::vector<std::string> gamePrograms;
    bool listLibraries = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--starts") && i + 1 < argc)
            starts = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--later") && i + 1 < argc)
            later = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc)
            idle = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--game") && i + 1 < argc)
            gamePrograms.emplace_back(argv[++i]);
        else if (!std::strcmp(argv[i], "--libraries"))
            listLibraries = true;
    }
    if (gamePrograms.empty()) gamePrograms.emplace_back(KAVORN_GAME_PROGRAM);
    std::vector<TProgram> games;
    for (const std::string& program : gamePrograms)
        games.push_back({"game", program, fs::path(program).parent_path().string(), {}, {}});
    TProgram minimal{"minimal", KAVORN_MINIMAL_PROGRAM, {}, {}, {}};
    // The game with a pad, only for the idle figures.
    TProgram padIdle{"pad, not started", KAVORN_PAD_PROGRAM, KAVORN_GAME_DIR, {"idle"}, {}};
    TProgram padPaused{"pad, paused", KAVORN_PAD_PROGRAM, KAVORN_GAME_DIR, {"paused"}, {}};
    TProgram padRunning{"pad, piece falling", KAVORN_PAD_PROGRAM, KAVORN_GAME_DIR, {"running"}, {}};

    const std::string work = TempDir("bench");
    const std::string alsaConfig = work + "/asound.conf";
    std::ofstream(alsaConfig) << "pcm.!default { type null }\n";
    pid_t server = -1;
    const std::string display = StartXvfb(server);
    std::printf("display: %s, interleaved starts of each: %d with memory again after %.1f s, "
                "%d more to the first paint\n",
                display.empty() ? "offscreen" : display.c_str(), runs, later, starts);

    for (int i = 0; i < runs + starts; ++i) {
        // Turning which goes first, so that none always starts on a warmer machine.
        std::vector<TProgram*> order = {&minimal};
        for (TProgram& game : games) order.push_back(&game);
        std::rotate(order.begin(), order.begin() + i % order.size(), order.end());
        if (idle > 0 && i < runs) order.insert(order.end(), {&padIdle, &padPaused, &padRunning});
        for (TProgram* p : order) {
            if (!RunOnce(*p, display, alsaConfig, i < runs ? later : 0, i < runs ? idle : 0, i))
                std::fprintf(stderr, "%s did not stop at its first paint\n", p->Name);
            // The display server tidies up after a killed program: the next start waits for
            // that, so that it does not pay for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }
    if (server > 0) kill(server, SIGTERM), waitpid(server, nullptr, 0);
    fs::remove_all(work);

    auto paint = [](const TSample& s) { return s.FirstPaintMs; };
    auto rssPaint = [](const TSample& s) { return s.RssAtPaintMb; };
    auto rssLater = [](const TSample& s) { return s.RssLaterMb; };
    auto libs = [](const TSample& s) { return double(s.LibrariesAtPaint.size()); };
    auto quartiles = [](const char* what, const std::vector<double>& ratios) {
        if (!ratios.empty())
            std::printf("%-44s %10s %10s %6.2fx  (quartiles %.2fx to %.2fx)\n", what, "", "",
                        Median(ratios), ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
    };
    bool allStopped = !minimal.Samples.empty();
    for (const TProgram& game : games) {
        if (games.size() > 1) std::printf("\n%s\n", game.Path.c_str());
        std::printf("%-44s %10s %10s %7s\n", "median", "game", "minimal", "ratio");
        auto row = [&](const char* what, auto field, bool laterOnly = false) {
            const double g = MedianOf(game, field, laterOnly),
                         m = MedianOf(minimal, field, laterOnly);
            std::printf("%-44s %10.1f %10.1f %6.2fx\n", what, g, m, m > 0 ? g / m : 0.0);
        };
        row("exec to first paint (ms)", paint);
        quartiles("the same, start beside start", PairedRatios(game, minimal));
        if (&game != &games.front())
            quartiles("  beside the first build's start", PairedRatios(game, games.front()));
        row("resident memory at first paint (MB)", rssPaint);
        row("resident memory later, sound loaded (MB)", rssLater, true);
        row("shared libraries mapped at first paint", libs);
        if (idle > 0) {
            auto wakeups = [](const TSample& s) { return s.WakeupsPerSecond; };
            auto window = [](const TSample& s) { return s.WindowThreadWakeups; };
            row("wakeups a second, idle, after loading", wakeups, true);
            row("  of the window thread", window, true);
        }
        allStopped = allStopped && !game.Samples.empty();
    }
    if (idle > 0) {
        auto wakeups = [](const TSample& s) { return s.WakeupsPerSecond; };
        auto window = [](const TSample& s) { return s.WindowThreadWakeups; };
        for (const TProgram* p : {&padIdle, &padPaused, &padRunning})
            std::printf("%-44s %10.1f %10s  (window thread %.1f)\n",
                        (std::string("  the game with a ") + p->Name).c_str(),
                        MedianOf(*p, wakeups, true), "", MedianOf(*p, window, true));
    }
    if (listLibraries && !games.front().Samples.empty()) {
        std::printf("\nshared libraries of the game at its first paint:\n");
        for (const std::string& l : games.front().Samples.back().LibrariesAtPaint)
            std::printf("  %s\n", l.c_str());
    }
    return allStopped ? 0 : 1;
}
