// SPDX-License-Identifier: GPL-3.0-or-later
// The program's logs for a maintainer: quiet in a normal run, switched on by a logging rule,
// and telling what the single-instance check did.
#include "game/GameLog.h"
#include "game/SingleInstance.h"
#include "sound/SoundLog.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

// The categories are held by address because QLoggingCategory cannot be copied. The test below
// runs over this list, so a category that is not entered here goes unchecked.
const QLoggingCategory* const Categories[] = {&lcFiles(), &lcInstance(), &lcSound()};

TEST(Logging, TheGamesCategoriesPrintNothingByDefaultAndTheRuleSwitchesEveryLevelOn) {
    // Rules from the environment take precedence over those a program sets, so neither the quiet
    // default nor the switched-on state could be relied on.
    if (TLogCapture::RulesFromEnvironment()) GTEST_SKIP() << "QT_LOGGING_RULES is set";
    const TLogCapture capture;
    // The order matters: nothing in the loop takes SwitchOn back, so the quiet round has to come
    // first.
    for (const bool on : {false, true}) {
        if (on) TLogCapture::SwitchOn();
        for (const QLoggingCategory* category : Categories) {
            SCOPED_TRACE(std::string(category->categoryName()) + (on ? " switched on" : ""));
            EXPECT_EQ(category->isDebugEnabled(), on);
            EXPECT_EQ(category->isInfoEnabled(), on);
            EXPECT_EQ(category->isWarningEnabled(), on);
            EXPECT_EQ(category->isCriticalEnabled(), on);
        }
    }
}

TEST(Logging, TheSingleInstanceCheckTellsTheFirstGameAndAGameThatDoesNotAnswer) {
    if (TLogCapture::RulesFromEnvironment()) GTEST_SKIP() << "QT_LOGGING_RULES is set";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TLogCapture capture;
    // This instance stays alive to the end of the test, so it gets a folder of its own; otherwise
    // the claim on "data" would not be the first.
    TSingleInstance quiet(folder.filePath(QStringLiteral("quiet")));
    ASSERT_EQ(quiet.Claim(), TSingleInstance::TClaim::First);
    EXPECT_TRUE(TLogCapture::Messages().empty()) << "a normal run logs nothing";

    TLogCapture::SwitchOn();
    const QString data = folder.filePath(QStringLiteral("data"));
    TSingleInstance first(data);
    ASSERT_EQ(first.Claim(), TSingleInstance::TClaim::First);
    auto said = TLogCapture::Of("kavorn.instance");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].Type, QtInfoMsg);
    EXPECT_TRUE(said[0].Text.contains(QStringLiteral("first game"))) << said[0].Text.toStdString();
    EXPECT_TRUE(said[0].Text.contains(data)) << said[0].Text.toStdString();

    // The first game serves its socket from the event loop, which does not run here.
    TSingleInstance later(data);
    // `first` still holds the same folder, so this claim meets a running game.
    ASSERT_EQ(later.Claim(0), TSingleInstance::TClaim::NotAnswering);
    said = TLogCapture::Of("kavorn.instance");
    // The capture keeps what was logged earlier: said[0] is still the first game's line, said[1]
    // the new warning.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1].Type, QtWarningMsg);
    EXPECT_TRUE(said[1].Text.contains(QStringLiteral("did not answer")))
        << said[1].Text.toStdString();
}

} // namespace
