// SPDX-License-Identifier: GPL-3.0-or-later
// The status panels show the game's numbers: the score, cubes, layers, record and level, the
// pit size, the detached window's title, and the cues as files of the working folder.
#include "FormFixture.h"
#include "support/RowName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace {

// Each test drives the game through the form fixture and reads the label texts back, so the whole
// way from a counter or a landing to its panel is covered. The panel tests go from the starting
// values through a new game to a landing, and a table checks how numbers are written. The cue
// tests make an empty temporary folder the working folder and look at which path reaches the
// recording player.
TEST_F(FormTest, BeforeTheFirstGameThePanelsShowTheStartingValues) {
    EXPECT_EQ(W().Punkte->text(), "0");
    EXPECT_EQ(W().Level_->text(), "5");
    EXPECT_EQ(W().DatenText->text(), "5x5x12");
    EXPECT_FALSE(W().Game_Over->isVisibleTo(&F()));
    EXPECT_FALSE(Timer1().isActive());
}

TEST_F(FormTest, ANewGameShowsTheCountersFromScratchAndThePitSize) {
    // The counters start away from zero, so the zeros below prove a reset. Level 2 and width 4
    // differ from the 5 and 5 of a fresh form, so both must come from the settings.
    C().SetCounter(TCounter::Punkte, 1374);
    C().SetCounter(TCounter::Steine, 4);
    C().SetCounter(TCounter::Reihen, 1);
    C().Settings.StartLevel = 2;
    C().Settings.Breite = 4;
    C().NewGame();
    EXPECT_EQ(W().Punkte->text(), "0");
    EXPECT_EQ(W().Steine->text(), "0");
    EXPECT_EQ(W().Reihen->text(), "0");
    EXPECT_EQ(W().Level_->text(), "2");
    EXPECT_EQ(W().Rekord->text(), "0"); // the empty table
    EXPECT_EQ(W().DatenText->text(), "4x5x12");
}

TEST_F(FormTest, TheScoreOfALandingAppearsInItsPanel) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(W().Punkte->text(), QString::number(C().Punkte()));
    EXPECT_EQ(W().Steine->text(), "1");
}

struct CounterCase {
    const char* name;
    int32_t n;
    const char* caption;

    friend void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
};

class CounterCaptions : public FormTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterCaptions, ShowTheNumberInDecimalWithoutGrouping) {
    const CounterCase& c = GetParam();
    C().SetCounter(TCounter::Steine, c.n);
    EXPECT_EQ(W().Steine->text(), QString::fromLatin1(c.caption));
}

// INT32_MIN has no positive counterpart in int32_t, so a conversion that negates first would
// overflow on it.
INSTANTIATE_TEST_SUITE_P(Numbers, CounterCaptions,
                         ::testing::Values(CounterCase{"Zero", 0, "0"},
                                           CounterCase{"Thousands", 1234567, "1234567"},
                                           CounterCase{"Negative", -42, "-42"},
                                           CounterCase{"Smallest", INT32_MIN, "-2147483648"}),
                         RowName);

// ---- the cues: looked up in the working folder, then the player's data folder ----

class CueFiles : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(Cues.isValid());
        // The working folder belongs to the whole process. TearDown restores it before the member
        // Cues deletes its folder, so later tests don't run in a folder that is gone.
        Old = QDir::currentPath();
        QDir::setCurrent(Cues.path());
    }
    void TearDown() override { QDir::setCurrent(Old); }
    void MakeCue(const char* name) {
        QFile cue(QString::fromLatin1(name));
        ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    }

    QTemporaryDir Cues;
    QString Old;
};

TEST_F(CueFiles, ACueInTheWorkingFolderIsPlayed) {
    MakeCue("Level.mid");
    C().PlayCue(2);
    ASSERT_EQ(Sound.Played.size(), 1);
    // Canonical paths make the comparison independent of links and of a relative or absolute
    // spelling.
    EXPECT_EQ(QFileInfo(Sound.Played[0]).canonicalFilePath(),
              QFileInfo(QDir(Cues.path()).filePath("Level.mid")).canonicalFilePath());
}

TEST_F(CueFiles, ACueInThePlayersDataFolderIsPlayedWhenTheWorkingFolderHasNone) {
    QFile cue(QDir(Folder.path()).filePath("Verloren.mid"));
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.close();
    C().PlayCue(3);
    ASSERT_EQ(Sound.Played.size(), 1);
    EXPECT_EQ(QFileInfo(Sound.Played[0]).canonicalFilePath(),
              QFileInfo(cue.fileName()).canonicalFilePath());
}

TEST_F(CueFiles, AMissingCueIsSilent) {
    // Cues 2 and 3 are Level.mid and Verloren.mid; the file that does exist must not be played in
    // their place.
    MakeCue("Reihe.mid");
    C().PlayCue(2);
    C().PlayCue(3);
    EXPECT_TRUE(Sound.Played.isEmpty());
}

TEST_F(CueFiles, WithTheSoundOffThePlayerIsNotTouched) {
    // The file exists, so only the setting can explain the silence.
    MakeCue("Reihe.mid");
    M().mTon->trigger();
    ASSERT_FALSE(C().Settings.Ton);
    C().PlayCue(1);
    EXPECT_TRUE(Sound.Played.isEmpty());
}

} // namespace
