// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: its three orange lines at their places, where it appears, and which keys
// close it.
#include "support/RowName.h"
#include "windows/Informationen.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the About window through its public labels, a grabbed image, its placement over a parent
// window and synthetic key events. Three tables feed the parameterised tests, and RowName supplies
// the test names. The label test reads the properties of the labels, while the image test checks
// what is really painted, using the label geometry as its map. The placement, key and modal tests
// show the window first, because frame, closing and modality only mean something then. This colour
// is shared by the label test and the pixel count, so both expect exactly the same orange.
const QColor Orange(0xE9, 0x58, 0x01);

struct LabelCase {
    const char* name;
    // A pointer to member lets a table row name a label before there is a window; the test applies
    // it to its own window with about.*c.label.
    QLabel* TInformationen::*label;
    const char* text; // UTF-8
    // Compared with the font's pixelSize, so it is in pixels, not points.
    int letterHeight;
    QRect box;
    Qt::Alignment horizontal;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
    // instead of its raw bytes.
    friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

class InformationenLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(InformationenLabels, StandInArialBoldItalicOrangeAtTheirBoxes) {
    const LabelCase& c = GetParam();
    TInformationen about;
    const QLabel* label = about.*c.label;
    // Must be an ASSERT: the lines below dereference the label.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(label->geometry(), c.box);
    // The mask drops the vertical flags, so a row states the horizontal alignment alone.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
    EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(label->font().pixelSize(), c.letterHeight);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Orange);
    EXPECT_FALSE(label->autoFillBackground()) << "transparent on the black window";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InformationenLabels,
    ::testing::Values(LabelCase{"Title", &TInformationen::Label1, "3D-Kavorn", 40,
                                QRect(72, 0, 201, 46), Qt::AlignHCenter},
                      LabelCase{"Platform", &TInformationen::Label3, "für Windows 95", 20,
                                QRect(96, 56, 148, 24), Qt::AlignHCenter},
                      LabelCase{"Version", &TInformationen::Label2, "Version 0.9c1", 20,
                                QRect(115, 80, 128, 24), Qt::AlignLeft}),
    RowName);

TEST(Informationen, IsABlackFixedWindowWithOrangeTextOnlyInTheLabelBoxes) {
    TInformationen about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Über 3D-Kavorn"));
    EXPECT_EQ(about.size(), QSize(330, 352));
    // Equal minimum and maximum sizes leave the user no room to resize the window.
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "fixed size";
    EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                  Qt::WindowContextHelpButtonHint));

    // grab() renders the window and its child labels without showing it.
    const QImage shown = about.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(330, 352));
    // The order here fixes the indices of inBox: 0 title, 1 platform, 2 version. Label3 therefore
    // comes before Label2, as on the window from top to bottom.
    const QRect boxes[] = {about.Label1->geometry(), about.Label3->geometry(),
                           about.Label2->geometry()};
    int inBox[3] = {0, 0, 0};
    int strayPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            int box = -1;
            // The boxes cover rows 0-45, 56-79 and 80-103, so a pixel lies in one box at most and
            // the loop needs no break.
            for (int i = 0; i < 3; ++i)
                if (boxes[i].contains(x, y)) box = i;
            if (box < 0) {
                if (c != QColor(Qt::black)) ++strayPixels;
            } else if (c == Orange) {
                // Only pure orange counts. Blended pixels at the edges of the letters are neither
                // counted here nor taken as stray, since they lie inside a box.
                ++inBox[box];
            }
        }
    EXPECT_EQ(strayPixels, 0) << "black everywhere outside the three lines";
    // Lower bounds rather than exact counts, because the number of pure orange pixels depends on
    // how the font is rasterised.
    EXPECT_GT(inBox[0], 400) << "the title";
    EXPECT_GT(inBox[1], 100) << "the platform line";
    EXPECT_GT(inBox[2], 100) << "the version line";
}

struct CentreCase {
    const char* name;
    // The client area, without the frame; the expected point below is the top left corner of the
    // About window's frame.
    QRect mainWindow;
    QPoint expected;
    friend void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }
};

class InformationenCentring : public ::testing::TestWithParam<CentreCase> {};

TEST_P(InformationenCentring, CentresOnTheMainWindowWithTruncatingDivision) {
    const CentreCase& c = GetParam();
    QWidget mainWindow;
    mainWindow.setGeometry(c.mainWindow);
    // The frame is only known once the window is shown. The first row's client area 100,80 843x668
    // becomes the frame 98,78 847x672, from which the expected point is worked out.
    mainWindow.show();
    // The offscreen platform puts a 2-pixel frame around every window; the centring works on
    // the outer sizes, so the About window counts as 334 x 356.
    ASSERT_EQ(mainWindow.frameGeometry(), c.mainWindow.adjusted(-2, -2, 2, 2));
    TInformationen about(&mainWindow);
    about.show();
    ASSERT_EQ(about.frameGeometry().size(), QSize(334, 356));
    EXPECT_EQ(about.frameGeometry().topLeft(), c.expected);
    about.close();
}

INSTANTIATE_TEST_SUITE_P(
    MainWindows, InformationenCentring,
    ::testing::Values(
        // 98 + (847 - 334) div 2, 78 + (672 - 356) div 2
        CentreCase{"DesignSizedMainWindow", QRect(100, 80, 843, 668), QPoint(354, 236)},
        // 298 + (305 - 334) div 2 = 298 - 14, 148 + (201 - 356) div 2 = 148 - 77; rounding
        // down instead would give 283, 70. (A window that would stick out of the screen is
        // pulled back onto it: the screen-fit tests show that.)
        CentreCase{"SmallerMainWindowRoundsTowardsZero", QRect(300, 150, 301, 197),
                   QPoint(284, 71)}),
    RowName);

struct KeyCase {
    const char* name;
    Qt::Key key;
    // The character the key event carries, empty for keys that type none. The closes column
    // follows it: control characters such as Escape and Tab count as typed.
    const char* text;
    bool closes;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class InformationenKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InformationenKeys, CloseOnlyOnKeysThatTypeACharacter) {
    const KeyCase& c = GetParam();
    TInformationen about;
    about.show();
    // Sends the press alone, with the row's own text, so the window has to close on the press and
    // not on a release.
    QTest::sendKeyEvent(QTest::Press, &about, c.key, QString::fromLatin1(c.text), {});
    // The window was shown above, so hidden can only mean that the key closed it.
    EXPECT_EQ(about.isHidden(), c.closes);
}

INSTANTIATE_TEST_SUITE_P(Keys, InformationenKeys,
                         ::testing::Values(KeyCase{"Enter", Qt::Key_Return, "\r", true},
                                           KeyCase{"Escape", Qt::Key_Escape, "\x1b", true},
                                           KeyCase{"Letter", Qt::Key_A, "a", true},
                                           KeyCase{"Space", Qt::Key_Space, " ", true},
                                           KeyCase{"Digit", Qt::Key_7, "7", true},
                                           KeyCase{"Tab", Qt::Key_Tab, "\t", true},
                                           KeyCase{"ArrowLeft", Qt::Key_Left, "", false},
                                           KeyCase{"ArrowDown", Qt::Key_Down, "", false},
                                           KeyCase{"F2", Qt::Key_F2, "", false},
                                           KeyCase{"F6", Qt::Key_F6, "", false},
                                           KeyCase{"Shift", Qt::Key_Shift, "", false}),
                         RowName);

TEST(Informationen, ShownModallyItReturnsWhenACharacterIsTyped) {
    QWidget mainWindow;
    mainWindow.show();
    TInformationen about(&mainWindow);
    bool wasModal = false;
    // exec() blocks until the window closes, so the keys are queued beforehand and delivered by
    // the event loop that exec() runs. Modality is read in here too, as it ends with exec().
    QTimer::singleShot(0, &about, [&] {
        wasModal = QApplication::activeModalWidget() == &about;
        QTest::keyClick(&about, Qt::Key_Left); // no character: stays open
        QTest::keyClick(&about, Qt::Key_Return);
    });
    // If the key did not close it, end the loop anyway so that the test fails instead of
    // hanging.
    QTimer::singleShot(0, &about, [&] {
        // 42 is neither Accepted (1) nor Rejected (0), so the result tells a forced end from a
        // real one.
        if (about.isVisible()) about.done(42);
    });
    const int result = about.exec();
    EXPECT_TRUE(wasModal);
    EXPECT_NE(result, 42) << "Enter did not close the window";
    EXPECT_TRUE(about.isHidden());
}

} // namespace
