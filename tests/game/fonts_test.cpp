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

// The window's Arial is set without shaping; the menu bar, a child of the window, keeps the
// desktop font's shaping rather than inheriting that from the window.
TEST_F(FormTest, OnlyTheWindowsArialGoesWithoutShaping) {
    EXPECT_TRUE(F().font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(F().menuBar()->font().styleStrategy(), QApplication::font().styleStrategy());
}
