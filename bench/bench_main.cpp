// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the benchmark program: the benchmarks of the pit picture, the sound player and
// the main window need a QApplication, offscreen unless a platform is asked for.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

// The application lives in main's frame, so it is gone before Qt's own globals are torn down;
// one that outlives main (a static) crashes the program at its exit.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv); // takes the --benchmark_ flags; Qt takes its own next
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
