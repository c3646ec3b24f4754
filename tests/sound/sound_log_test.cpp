// SPDX-License-Identifier: GPL-3.0-or-later
// The sound's log: quiet by default; switched on, it tells where the soundfont was looked for.
#include "sound/FluidSynthPlayer.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(SoundLog, TheSoundfontSearchIsQuietByDefaultAndSwitchedOnTellsEachPlaceAndTheFind) {
    // Rules set from outside could switch the log on by themselves, and the quiet half of the test
    // would then prove nothing.
    if (TLogCapture::RulesFromEnvironment()) GTEST_SKIP() << "QT_LOGGING_RULES is set";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("missing.sf2"));
    const QString font = folder.filePath(QStringLiteral("font.sf2"));
    // The stream closes at the end of this statement, so the search meets a finished file. Four
    // bytes are enough, as the search hands back the path without asking for a whole soundfont.
    std::ofstream(font.toStdString()) << "sfbk";
    const TLogCapture capture;

    EXPECT_EQ(FindSoundFont({missing}), QString());
    EXPECT_TRUE(TLogCapture::Messages().empty()) << "a missing soundfont is silent";

    TLogCapture::SwitchOn();
    EXPECT_EQ(FindSoundFont({missing}), QString());
    auto said = TLogCapture::Of("kavorn.sound");
    // One debug message for the place looked at, then one warning that closes the fruitless
    // search.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].Type, QtDebugMsg);
    EXPECT_TRUE(said[0].Text.contains(missing)) << said[0].Text.toStdString();
    EXPECT_EQ(said[1].Type, QtWarningMsg);
    EXPECT_TRUE(said[1].Text.contains(QStringLiteral("no soundfont")))
        << said[1].Text.toStdString();

    // Without this the messages of the failed search would be counted again below.
    TLogCapture::Messages().clear();
    EXPECT_EQ(FindSoundFont({missing, font}), font);
    said = TLogCapture::Of("kavorn.sound");
    // The find comes last: a missing first place brings no warning once a later one succeeds.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1].Type, QtInfoMsg);
    EXPECT_TRUE(said[1].Text.contains(font)) << said[1].Text.toStdString();
}

} // namespace
