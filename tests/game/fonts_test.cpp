// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts the game's text is drawn in. On a bare X server (no desktop, e.g. over ssh -X)
// Qt's default interface font is whatever fontconfig makes of "Sans Serif"; with only the
// Liberation fonts installed that is Liberation Mono, and the menu bar reads like a terminal.
// The offscreen platform asks fontconfig for the same default as xcb does, so these checks hold
// for what a player sees on X11.
#include "FormFixture.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QMenuBar>

TEST(Fonts, TheDefaultInterfaceFontIsProportional) {
    const QFontInfo info(QApplication::font());
    EXPECT_FALSE(info.fixedPitch())
        << "the default font resolves to " << info.family().toStdString();
}

TEST(Fonts, ArialResolvesToLiberationSans) {
    const QFontInfo info{QFont(QStringLiteral("Arial"))};
    EXPECT_EQ(info.family().toStdString(), "Liberation Sans");
    EXPECT_FALSE(info.fixedPitch());
}

// What the player reads: the menu bar in the desktop's font, the window's texts in Arial.
TEST_F(FormTest, MenuBarIsProportionalAndTheWindowTextIsLiberationSans) {
    const QFontInfo bar(F().menuBar()->font());
    EXPECT_FALSE(bar.fixedPitch()) << "the menu bar resolves to " << bar.family().toStdString();
    EXPECT_EQ(QFontInfo(F().font()).family().toStdString(), "Liberation Sans");
}

// The window's Arial and the menu bar's desktop font are both set without shaping; the bar
// sets its own rather than inheriting the window's font.
TEST_F(FormTest, TheWindowAndTheMenuBarGoWithoutShaping) {
    EXPECT_TRUE(F().font().styleStrategy() & QFont::PreferNoShaping);
    const QFont bar = F().menuBar()->font();
    EXPECT_TRUE(bar.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(bar.families(), QApplication::font().families().isEmpty()
                                  ? QStringList{QApplication::font().family()}
                                  : QApplication::font().families());
    EXPECT_EQ(bar.pointSizeF(), QApplication::font().pointSizeF());
}
