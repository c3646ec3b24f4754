// SPDX-License-Identifier: GPL-3.0-or-later
// The game started on player's files that no game wrote: a pipe or an endless device in the
// place of a file, or a file far too large. The window is made at once, with the defaults and an
// empty table; a file too large is told once, and none of them is written over.
#include "FormFixture.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct HostileCase {
    const char* Name;
    const char* File;
    std::function<void(const fs::path&)> Make;
    bool TooLarge;
};

std::unique_ptr<TSpielFlaeche_Form> MakeGame(const QString& folder, TManualTickClock& clock,
                                             TRecordingPlayer& sound, QStringList& notices) {
    TFormEnvironment env;
    env.ProgramDir = folder + "/";
    env.Clock = &clock;
    env.Sound = &sound;
    env.Dialogs.ShowNotice = [&notices](const QString& text, bool) { notices << text; };
    return std::make_unique<TSpielFlaeche_Form>(env);
}

} // namespace

TEST(HostileFiles, TheGameComesUpWithDefaultsAndAnEmptyTableAndTellsATooLargeFileOnce) {
    auto sparse = [](const fs::path& p) {
        std::ofstream(p) << "[Einstellungen]\r\nBreite=7\r\n";
        ASSERT_EQ(::truncate(p.c_str(), off_t{2} << 30), 0);
    };
    const HostileCase cases[] = {
        {"a pipe for the table", "Highscor.dat",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to /dev/zero for the table", "Highscor.dat",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"a pipe for the settings", "3DKavorn.ini",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"a link to /dev/urandom for the settings", "3DKavorn.ini",
         [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }, false},
        {"a sparse table of 2 GB", "Highscor.dat", sparse, true},
        {"sparse settings of 2 GB", "3DKavorn.ini", sparse, true},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        const fs::path file = fs::path(folder.path().toStdString()) / c.File;
        c.Make(file);
        TManualTickClock clock{1000};
        TRecordingPlayer sound;
        // Returns: nothing waits on the pipe or reads the device.
        QStringList notices;
        std::unique_ptr<TSpielFlaeche_Form> game = MakeGame(folder.path(), clock, sound, notices);
        QCoreApplication::processEvents(); // the notice comes once the game runs
        TGameCycle& cycle = game->Parts().Cycle;
        EXPECT_EQ(cycle.Settings.Breite, TGameSettings{}.Breite);
        EXPECT_EQ(game->Parts().Widgets.Rekord->text(), "0");
        const QString path = folder.path() + "/" + c.File;
        const QStringList expected =
            c.TooLarge ? QStringList{"Die Datei " + path +
                                     " ist zu groß, um eine Datei von 3D-Kavorn zu sein. Sie "
                                     "wird nicht gelesen und bleibt, wie sie ist."}
                       : QStringList{};
        EXPECT_EQ(notices, expected);
        // A new game reads the table again: a file too large is not told a second time.
        cycle.NewGame();
        QCoreApplication::processEvents();
        EXPECT_EQ(notices, expected);
        if (c.TooLarge) {
            EXPECT_EQ(fs::file_size(file), uintmax_t{2} << 30) << "left as it was";
        } else {
            EXPECT_FALSE(fs::is_regular_file(file)) << "left as it was";
        }
    }
}
