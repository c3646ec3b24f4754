// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog, shown offscreen and driven by clicks: marking depths, taking colours from
// the palettes, the depth column and the chooser, OK and Abbruch, the refill on activation,
// and the panels' look by their pixels.
#include "render/Colour.h"
#include "support/RowName.h"
#include "windows/ColourPanel.h"
#include "windows/FarbenDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colours of the hand-made pit: all different, none of them in a palette, none black.
std::array<uint32_t, 19> HandMadeColours() {
    // The braces set entry 0 to zero and the loop leaves it so. The depths are the entries 1 to
    // 18, but a comparison of two such arrays covers all 19, so entry 0 has to come back unchanged
    // too.
    std::array<uint32_t, 19> colours{};
    // Steps of 7 change just the lowest byte, which is red in the game's order: depth 1 gets
    // 0x305007 and depth 18 gets 0x30507E. Neighbouring depths thus differ in value although they
    // look alike, and a mix-up of two depths shows in an exact comparison.
    for (uint32_t i = 1; i <= 18; ++i) colours[i] = 0x00305000 + 7 * i;
    return colours;
}

// Draws the widget with its children into a picture and converts the pixel from Qt's channel order
// to the game's, so that the result compares directly with entries of Pit. x and y count from the
// widget's own top left corner.
uint32_t PixelAt(QWidget* w, int x, int y) {
    return FromQRgb(w->grab().toImage().pixel(x, y));
}

// A palette panel's centre inside its group: the group's border, then the panel's place.
QPoint PaletteCentre(int index) {
    // Both palettes have six panels of 33 x 23 to a row, so one formula serves both. Index 11 is
    // column 5 of row 1: x = 5 + 165 + 16 = 186 and y = 5 + 23 + 11 = 39, the middle of the panel
    // that the place table below has at (170, 28).
    return {2 + 3 + 33 * (index % 6) + 16, 2 + 3 + 23 * (index / 6) + 11};
}

// Shows a fresh dialog over its own Pit for each test. The dialog works on a copy of the colours,
// which Colours() returns, and takes them from Pit again when it is activated; the tests therefore
// compare Colours() with Pit, or with Pit plus the expected changes.
class FarbenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dialog = std::make_unique<TFarbenDialog>(Pit);
        // A test that opens the chooser sets its own; any other opening is a fault.
        Dialog->ChooseColour = [](uint32_t) -> std::optional<uint32_t> {
            // ADD_FAILURE records the failure without leaving the function, which a lambda with a
            // return value needs. The empty answer that follows acts as a cancelled chooser, so
            // the test can run on to its end.
            ADD_FAILURE() << "the chooser opened";
            return std::nullopt;
        };
        Dialog->show();
        // Activation refills the working copy. Without this wait it could arrive after a test's
        // first clicks and wipe out the colours they set. If the wait fails, the fatal assertion
        // in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    }

    TFarbenDialog& D() { return *Dialog; }
    // With no position given, QTest clicks the middle of the widget, which on a depth or palette
    // panel lies well inside the bevel.
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void ClickAt(QWidget* w, QPoint at) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }

    // The pit's colours with one entry changed.
    std::array<uint32_t, 19> PitWith(int depth, uint32_t colour) const {
        // Starts from Pit as it is at the time of the call, so a test that changes Pit first gets
        // the change in its expectation as well.
        std::array<uint32_t, 19> expected = Pit;
        expected[depth] = colour;
        return expected;
    }

    // Declared before Dialog, and so destroyed after it: the dialog goes on reading this array
    // after its construction, as the refill tests show by changing an entry later.
    std::array<uint32_t, 19> Pit = HandMadeColours();
    std::unique_ptr<TFarbenDialog> Dialog;
};

// ---- opening and closing ----

TEST_F(FarbenDialogTest, OkAtOnceIsAcceptedWithTheSameColours) {
    // exec() blocks until the dialog closes, so the click has to be queued beforehand; the zero
    // timer fires once exec() runs its event loop. With the dialog as context object, the call is
    // dropped if the dialog is gone by then.
    QTimer::singleShot(0, Dialog.get(), [this] { Click(D().OKButton); });
    EXPECT_EQ(D().exec(), QDialog::Accepted);
    EXPECT_EQ(D().Colours(), Pit);
}

TEST_F(FarbenDialogTest, OpensWithT1MarkedAndThePitsColours) {
    EXPECT_EQ(D().SelectedPanel, D().T[1]);
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE(i);
        // (16, 11) is the middle of a 33 x 23 panel, inside even the three rings of the marked
        // one, so the pixel shows the fill and not the bevel.
        EXPECT_EQ(PixelAt(D().T[i], 16, 11), Pit[i]);
    }
}

// One way to leave the dialog without OK. PrintTo makes googletest print the row's name where it
// would otherwise dump the bytes of the struct.
struct TCloseCase {
    std::string Name;
    std::function<void(TFarbenDialog&)> Close;
    friend void PrintTo(const TCloseCase& c, std::ostream* os) { *os << c.Name; }
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FarbenClosingWithoutOk : public FarbenDialogTest,
                               public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(FarbenClosingWithoutOk, AfterChangesIsRejected) {
    // The clicks recolour T5 and T9 before the dialog closes, so the rejection is tested with
    // changes pending. They run inside exec(), whose return value is what the test checks.
    QTimer::singleShot(0, Dialog.get(), [this] {
        Click(D().T[5]);
        Click(D().DosPanels[2]);
        Click(D().T[9]);
        Click(D().WinPanels[0]);
        GetParam().Close(D());
    });
    EXPECT_EQ(D().exec(), QDialog::Rejected);
    EXPECT_FALSE(D().isVisible());
}

const TCloseCase CloseCases[] = {
    {"Abbruch", [](TFarbenDialog& d) { QTest::mouseClick(d.AbbruchButton, Qt::LeftButton); }},
    {"CloseBox", [](TFarbenDialog& d) { d.close(); }},
};
// RowName makes the row's Name the last part of the test's name, as in
// AfterChangesIsRejected/CloseBox. The names in a table must therefore be unique and consist of
// letters, digits and underscores, or googletest refuses them.
INSTANTIATE_TEST_SUITE_P(Table, FarbenClosingWithoutOk, ::testing::ValuesIn(CloseCases), RowName);

// ---- marking ----

TEST_F(FarbenDialogTest, ClickingTheMarkedPanelKeepsTheMark) {
    // T1 is marked from the start, so this is a second click on the same panel: it must not act as
    // a toggle that raises the panel again.
    Click(D().T[1]);
    EXPECT_EQ(D().SelectedPanel, D().T[1]);
    EXPECT_EQ(D().T[1]->PanelLook().BevelOuter, TBevel::Lowered);
    EXPECT_EQ(D().Colours(), Pit);
}

TEST_F(FarbenDialogTest, ClickingAnotherDepthMovesTheMark) {
    Click(D().T[5]);
    EXPECT_EQ(D().SelectedPanel, D().T[5]);
    // Column 2 belongs to the bevel only when the panel has three rings, so shadow here proves the
    // marked look. On T1, column 1 already shows the fill, which proves that its two extra rings
    // are gone.
    EXPECT_EQ(PixelAt(D().T[5], 2, 11), FromQRgb(BtnShadow.rgb()));    // third lowered ring
    EXPECT_EQ(PixelAt(D().T[1], 0, 11), FromQRgb(BtnHighlight.rgb())); // raised again
    EXPECT_EQ(PixelAt(D().T[1], 1, 11), Pit[1]);                       // one ring only
    EXPECT_EQ(D().Colours(), Pit);
}

// ---- taking colours ----

struct TPaletteCase {
    std::string Name;
    int Depth;
    bool Dos; // the DOS palette, else the Windows palette
    // Counts from 0 along the rows: 0 to 11 in the DOS palette, 0 to 17 in the Windows palette.
    int Index;
    // In the game's order, with red in the lowest byte: 0x0158E9 is red 0xE9, green 0x58, blue
    // 0x01, an orange.
    uint32_t Colour;
    friend void PrintTo(const TPaletteCase& c, std::ostream* os) { *os << c.Name; }
};

class FarbenPaletteClick : public FarbenDialogTest,
                           public ::testing::WithParamInterface<TPaletteCase> {};

TEST_P(FarbenPaletteClick, GivesTheMarkedDepthItsColourAndNoOtherDepth) {
    const TPaletteCase& c = GetParam();
    Click(D().T[c.Depth]);
    Click(c.Dos ? D().DosPanels[c.Index] : D().WinPanels[c.Index]);
    // Read before the click on OK, while the dialog is still showing: the panel itself must take
    // the new colour at once, not just the array behind it.
    EXPECT_EQ(PixelAt(D().T[c.Depth], 16, 11), c.Colour);
    Click(D().OKButton);
    // The dialog was opened with show(), not exec(), so there is no return value to check;
    // result() holds what the OK button set.
    EXPECT_EQ(D().result(), QDialog::Accepted);
    EXPECT_EQ(D().Colours(), PitWith(c.Depth, c.Colour));
}

const TPaletteCase PaletteCases[] = {
    {"T5_DosOrange", 5, true, 2, 0x0158E9},        {"T1_DosFirst", 1, true, 0, 0x00FFFF},
    {"T12_DosLast", 12, true, 11, 0x00FF80},       {"T18_WindowsFirst", 18, false, 0, 0x000080},
    {"T9_WindowsMagenta", 9, false, 16, 0xFF00FF}, {"T2_WindowsLast", 2, false, 17, 0x8000FF},
};
INSTANTIATE_TEST_SUITE_P(Table, FarbenPaletteClick, ::testing::ValuesIn(PaletteCases), RowName);

TEST_F(FarbenDialogTest, PalettesShowTheirColoursInOrder) {
    const uint32_t dos[12] = {0x00FFFF, 0x0080FF, 0x0158E9, 0x0000FF, 0x8000FF, 0x800080,
                              0x400040, 0xA00000, 0xFF8000, 0xFFFF00, 0x40FF00, 0x00FF80};
    const uint32_t windows[18] = {0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF80, 0x00FF00,
                                  0xFF0000, 0xFF8000, 0xFFFF00, 0x40FF00, 0x008000, 0x408000,
                                  0xA00000, 0x800040, 0x400040, 0x800080, 0xFF00FF, 0x8000FF};
    // Each group is grabbed once as a whole and the panels are read from that picture by position.
    // This checks the order on the screen as well as the colours, which a grab of the single
    // panels would not.
    const QImage dosPicture = D().Panel31->grab().toImage();
    const QImage windowsPicture = D().Panel11->grab().toImage();
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("DOS " + std::to_string(k));
        const QPoint p = PaletteCentre(k);
        EXPECT_EQ(FromQRgb(dosPicture.pixel(p)), dos[k]);
    }
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE("Windows " + std::to_string(k));
        const QPoint p = PaletteCentre(k);
        EXPECT_EQ(FromQRgb(windowsPicture.pixel(p)), windows[k]);
    }
}

struct TBackgroundCase {
    std::string Name;
    std::function<QWidget*(TFarbenDialog&)> Group;
    // Measured from the group's corner, border included. In the depth column T18 begins at y = 5,
    // so y = 4 lies above it; T2 ends at 411 and T1 begins at 413, which leaves 412 as the gap. In
    // the Windows group six columns of 33 from x = 5 end at 202, so 203 is just beside the last
    // one.
    QPoint At;            // a point of the group's own background
    bool ColoursTheDepth; // black, or nothing happens
    friend void PrintTo(const TBackgroundCase& c, std::ostream* os) { *os << c.Name; }
};

class FarbenBackgroundClick : public FarbenDialogTest,
                              public ::testing::WithParamInterface<TBackgroundCase> {};

TEST_P(FarbenBackgroundClick, OnlyTheDepthColumnCountsAsBlack) {
    const TBackgroundCase& c = GetParam();
    Click(D().T[7]);
    // Guards the table: if a change of layout put a panel over the point, the row would no longer
    // test the background, and it fails here with that reason.
    ASSERT_EQ(c.Group(D())->childAt(c.At), nullptr) << "not the group's own background";
    ClickAt(c.Group(D()), c.At);
    // T7 is marked first, so black has to land there and not on T1, the mark at opening. For the
    // palette groups the whole array must still equal Pit.
    EXPECT_EQ(D().Colours(), c.ColoursTheDepth ? PitWith(7, 0x000000) : Pit);
}

const TBackgroundCase BackgroundCases[] = {
    // Above T18, and in the one-pixel gap between T1 and T2.
    {"DepthColumnTop", [](TFarbenDialog& d) { return d.TiefenZeigerPanel; }, {20, 4}, true},
    {"DepthColumnGap", [](TFarbenDialog& d) { return d.TiefenZeigerPanel; }, {20, 412}, true},
    {"DosGroup", [](TFarbenDialog& d) { return d.Panel31; }, {100, 3}, false},
    {"WindowsGroup", [](TFarbenDialog& d) { return d.Panel11; }, {203, 30}, false},
};
INSTANTIATE_TEST_SUITE_P(Table, FarbenBackgroundClick, ::testing::ValuesIn(BackgroundCases),
                         RowName);

// ---- the chooser ----

struct TChooserButtonCase {
    std::string Name;
    std::function<QPushButton*(TFarbenDialog&)> Button;
    friend void PrintTo(const TChooserButtonCase& c, std::ostream* os) { *os << c.Name; }
};

class FarbenChooserButton : public FarbenDialogTest,
                            public ::testing::WithParamInterface<TChooserButtonCase> {};

TEST_P(FarbenChooserButton, OpensTheChooserAndCancellingChangesNothing) {
    std::vector<uint32_t> opened;
    D().ChooseColour = [&](uint32_t initial) -> std::optional<uint32_t> {
        opened.push_back(initial);
        return std::nullopt;
    };
    Click(D().T[4]);
    Click(GetParam().Button(D()));
    // Comparing the whole list checks two things: the chooser opened exactly once for the click,
    // and it started from black although the marked T4 has a colour of its own.
    EXPECT_EQ(opened, std::vector<uint32_t>{0x000000});
    EXPECT_EQ(D().Colours(), Pit);
}

TEST_P(FarbenChooserButton, ConfirmedColourGoesToTheMarkedDepth) {
    D().ChooseColour = [](uint32_t) -> std::optional<uint32_t> { return 0x00ABCDEF; };
    Click(D().T[4]);
    Click(GetParam().Button(D()));
    EXPECT_EQ(D().Colours(), PitWith(4, 0x00ABCDEF));
}

const TChooserButtonCase ChooserButtonCases[] = {
    {"EigeneFarbe", [](TFarbenDialog& d) { return d.FarbButton; }},
    {"Originalfarben", [](TFarbenDialog& d) { return d.Button1; }},
};
INSTANTIATE_TEST_SUITE_P(Table, FarbenChooserButton, ::testing::ValuesIn(ChooserButtonCases),
                         RowName);

TEST_F(FarbenDialogTest, ChooserStartsBlackThenWithTheColourLastConfirmed) {
    // Collects the start colour of each opening, while answers holds the replies in the same
    // order: the nth opening gets the nth reply.
    std::vector<uint32_t> opened;
    std::vector<std::optional<uint32_t>> answers = {0x00123456, std::nullopt, 0x00654321};
    D().ChooseColour = [&](uint32_t initial) -> std::optional<uint32_t> {
        opened.push_back(initial);
        // The opening has just been recorded, so its reply is at size - 1. at() throws if the
        // chooser opens more often than there are replies, where operator[] would read past the
        // end.
        return answers.at(opened.size() - 1);
    };
    Click(D().FarbButton); // T1 -> $123456
    Click(D().T[3]);
    Click(D().Button1);    // cancelled
    Click(D().FarbButton); // T3 -> $654321
    // The first opening is black and is answered with 0x123456. The second starts with that and is
    // cancelled, which must not change the remembered colour, so the third starts with 0x123456
    // again.
    EXPECT_EQ(opened, (std::vector<uint32_t>{0x000000, 0x123456, 0x123456}));
    std::array<uint32_t, 19> expected = PitWith(1, 0x123456);
    expected[3] = 0x654321;
    EXPECT_EQ(D().Colours(), expected);

    // A new showing starts from black again.
    D().hide();
    D().show();
    // A fourth reply is needed before the fourth opening, or at() would throw. The colour
    // confirmed last was 0x654321, so black in the check below shows that the new showing reset
    // it.
    answers.push_back(std::nullopt);
    Click(D().Button1);
    EXPECT_EQ(opened.back(), 0x000000u);
}

// Qt's chooser itself, answered from inside its own event loop.
TEST_F(FarbenDialogTest, DefaultChooserIsQtsColourDialogInTheGamesByteOrder) {
    // SetUp has replaced the first dialog's chooser with one that reports a failure, so the
    // default can be tested only on a dialog made anew.
    Dialog = std::make_unique<TFarbenDialog>(Pit); // with its own chooser
    Dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    std::vector<QColor> opened;
    // Has to be called before the click that opens the chooser, because that click does not return
    // until the chooser closes. The queued function then runs in the chooser's event loop. It
    // takes the colour by value, since the parameter of answer is gone by that time.
    auto answer = [&](std::optional<QColor> colour) {
        QTimer::singleShot(0, [&opened, colour] {
            auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // With no chooser to answer, the function returns here, so that the failure is
            // reported without going through a null pointer.
            if (!chooser) {
                ADD_FAILURE() << "no colour dialog";
                return;
            }
            // Read before a new colour is set, so this is the colour the dialog handed to the
            // chooser.
            opened.push_back(chooser->currentColor());
            if (colour) {
                chooser->setCurrentColor(*colour);
                chooser->accept();
            } else {
                chooser->reject();
            }
        });
    };
    Click(D().T[3]);
    answer(QColor(0x12, 0x34, 0x56));
    Click(D().FarbButton);
    answer(std::nullopt);
    Click(D().Button1);
    // The second start colour has passed from QColor to the game's order and back; a swap in just
    // one direction would show here as (0x56, 0x34, 0x12).
    EXPECT_EQ(opened, (std::vector<QColor>{QColor(0, 0, 0), QColor(0x12, 0x34, 0x56)}));
    // Red 0x12 ends in the lowest byte and blue 0x56 in the highest of the three, giving 0x563412.
    // The second chooser was cancelled, so T3 keeps the first answer.
    EXPECT_EQ(D().Colours(), PitWith(3, 0x00563412));
}

// ---- the working copy and activation ----

TEST_F(FarbenDialogTest, FormActivateRefillsTheWorkingCopy) {
    Click(D().T[6]);
    Click(D().DosPanels[5]);
    // Changes the pit behind the dialog's back. The refill must do two things: bring in this new
    // entry and drop the unsaved colour of T6.
    Pit[2] = 0x00010203;
    D().FormActivate();
    EXPECT_EQ(D().Colours(), Pit);
}

TEST_F(FarbenDialogTest, ComingBackFromAnotherGameWindowRefills) {
    Click(D().T[6]);
    Click(D().DosPanels[5]);
    // Has no parent, so it is a window foreign to the dialog, unlike the chooser in the next test.
    QWidget other;
    other.show();
    other.activateWindow();
    // The dialog must really have lost the activation before it is asked for again; otherwise
    // activateWindow() would change nothing and no refill would follow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Pit[2] = 0x00010203;
    D().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    EXPECT_EQ(D().Colours(), Pit);
}

TEST_F(FarbenDialogTest, ComingBackFromItsOwnChooserKeepsTheChanges) {
    // The chooser is a window of the dialog: it takes the activation while it is open.
    D().ChooseColour = [this](uint32_t) -> std::optional<uint32_t> {
        // The dialog is its parent, and Qt::Window still makes it a window of its own. This
        // relation is what differs from the foreign window above.
        QWidget chooser(Dialog.get(), Qt::Window);
        chooser.show();
        chooser.activateWindow();
        // Its own activation, not the dialog's shared through the transient parent.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &chooser; }));
        return 0x00ABCDEF;
    };
    Click(D().T[6]);
    Click(D().DosPanels[5]);
    Click(D().T[8]);
    Click(D().FarbButton);
    // The chooser window is destroyed when the lambda returns, so the activation is brought back
    // here explicitly and waited for; the colours are compared after the step that could have
    // refilled them.
    D().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    // T6 took its colour before the chooser opened, so it is the entry that a refill on return
    // would reset to Pit[6]. T8 took its colour from the chooser.
    std::array<uint32_t, 19> expected = PitWith(6, 0x800080);
    expected[8] = 0x00ABCDEF;
    EXPECT_EQ(D().Colours(), expected);
}

// ---- the look ----

enum class Ink { Shadow, Highlight, Fill };

struct TBevelPixel {
    std::string Name;
    int Depth; // T1 is marked, T2 is not
    int X, Y;  // inside the 33 x 23 panel
    // Fill stands for the depth's own colour, which comes from the fixture's Pit, so the test
    // looks the actual value up when it runs.
    Ink Expected;
    friend void PrintTo(const TBevelPixel& c, std::ostream* os) { *os << c.Name; }
};

class FarbenDepthPanelLook : public FarbenDialogTest,
                             public ::testing::WithParamInterface<TBevelPixel> {};

TEST_P(FarbenDepthPanelLook, ByItsPixels) {
    const TBevelPixel& c = GetParam();
    const uint32_t expected = c.Expected == Ink::Shadow      ? FromQRgb(BtnShadow.rgb())
                              : c.Expected == Ink::Highlight ? FromQRgb(BtnHighlight.rgb())
                                                             : Pit[c.Depth];
    EXPECT_EQ(PixelAt(D().T[c.Depth], c.X, c.Y), expected);
}

// On a 33 x 23 panel, ring n lies at x = n - 1 and y = n - 1 on the light source's sides and at x
// = 33 - n and y = 23 - n opposite. Ring 3 is thus at 2, 30 and 20, and the fill of a marked panel
// runs from (3, 3) to (29, 19).
const TBevelPixel BevelPixels[] = {
    // Marked: lowered, three rings; shadow above and left, light below and right, the
    // corners top right and bottom left going with the light side.
    {"Marked_TopLeftCorner", 1, 0, 0, Ink::Shadow},
    {"Marked_LeftRing1", 1, 0, 11, Ink::Shadow},
    {"Marked_TopRing3", 1, 16, 2, Ink::Shadow},
    {"Marked_LeftRing3", 1, 2, 11, Ink::Shadow},
    {"Marked_RightRing1", 1, 32, 11, Ink::Highlight},
    {"Marked_BottomRing1", 1, 16, 22, Ink::Highlight},
    {"Marked_RightRing3", 1, 30, 11, Ink::Highlight},
    {"Marked_BottomRing3", 1, 16, 20, Ink::Highlight},
    {"Marked_TopRightCorner", 1, 32, 0, Ink::Highlight},
    {"Marked_BottomLeftCorner", 1, 0, 22, Ink::Highlight},
    {"Marked_InsideTopLeft", 1, 3, 3, Ink::Fill},
    {"Marked_InsideBottomRight", 1, 29, 19, Ink::Fill},
    // Unmarked: raised, one ring.
    {"Unmarked_Left", 2, 0, 11, Ink::Highlight},
    {"Unmarked_Top", 2, 16, 0, Ink::Highlight},
    {"Unmarked_Right", 2, 32, 11, Ink::Shadow},
    {"Unmarked_Bottom", 2, 16, 22, Ink::Shadow},
    {"Unmarked_TopRightCorner", 2, 32, 0, Ink::Shadow},
    {"Unmarked_InsideTopLeft", 2, 1, 1, Ink::Fill},
    {"Unmarked_InsideBottomRight", 2, 31, 21, Ink::Fill},
};
INSTANTIATE_TEST_SUITE_P(Table, FarbenDepthPanelLook, ::testing::ValuesIn(BevelPixels), RowName);

struct TPlaceCase {
    std::string Name;
    double Scale;
    std::function<QWidget*(TFarbenDialog&)> Control;
    // Position and size are scaled and rounded to whole pixels: OKButton at 1.25 is 128 to 160,
    // 360 to 450, 105 to 131 and 33 to 41. Inside a group the 2-pixel border is not scaled: T1 at
    // 0.8 has y = 2 + 411 * 0.8, rounded to 331, where scaling the full 413 would give 330.
    QRect Geometry; // inside its parent
    friend void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.Name; }
};

// Does without the dialog fixture, because each row needs a dialog of its own scale. The geometry
// is read without showing the dialog.
class FarbenControlPlace : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(FarbenControlPlace, IsTheDesignPlaceScaled) {
    // Must outlive the dialog, which keeps reading the array it was given, so it is declared
    // first.
    const std::array<uint32_t, 19> colours = HandMadeColours();
    TFarbenDialog dialog(colours, GetParam().Scale);
    EXPECT_EQ(GetParam().Control(dialog)->geometry(), GetParam().Geometry);
}

// Panels inside a group are placed inside its 2-pixel border.
const TPlaceCase PlaceCases[] = {
    {"DepthColumn", 1.0, [](TFarbenDialog& d) { return d.TiefenZeigerPanel; }, {7, 5, 41, 440}},
    {"T1AtTheBottom", 1.0, [](TFarbenDialog& d) { return d.T[1]; }, {4, 413, 33, 23}},
    {"T18AtTheTop", 1.0, [](TFarbenDialog& d) { return d.T[18]; }, {4, 5, 33, 23}},
    {"Label1", 1.0, [](TFarbenDialog& d) { return d.Label1; }, {88, 8, 144, 32}},
    {"DosPalette", 1.0, [](TFarbenDialog& d) { return d.Panel31; }, {64, 48, 207, 55}},
    {"DosLast", 1.0, [](TFarbenDialog& d) { return d.DosPanels[11]; }, {170, 28, 33, 23}},
    {"Label2", 1.0, [](TFarbenDialog& d) { return d.Label2; }, {64, 112, 207, 32}},
    {"WindowsPalette", 1.0, [](TFarbenDialog& d) { return d.Panel11; }, {64, 144, 207, 78}},
    {"WindowsRow3First", 1.0, [](TFarbenDialog& d) { return d.WinPanels[12]; }, {5, 51, 33, 23}},
    {"FarbButton", 1.0, [](TFarbenDialog& d) { return d.FarbButton; }, {68, 257, 199, 25}},
    {"Button1", 1.0, [](TFarbenDialog& d) { return d.Button1; }, {68, 297, 199, 25}},
    {"OKButton", 1.0, [](TFarbenDialog& d) { return d.OKButton; }, {128, 360, 105, 33}},
    {"AbbruchButton", 1.0, [](TFarbenDialog& d) { return d.AbbruchButton; }, {128, 408, 105, 33}},
    {"OKButtonAt150dpi", 1.25, [](TFarbenDialog& d) { return d.OKButton; }, {160, 450, 131, 41}},
    {"T18At150dpi", 1.25, [](TFarbenDialog& d) { return d.T[18]; }, {5, 6, 41, 29}},
    {"T1At96dpi", 0.8, [](TFarbenDialog& d) { return d.T[1]; }, {4, 331, 26, 18}},
};
INSTANTIATE_TEST_SUITE_P(Table, FarbenControlPlace, ::testing::ValuesIn(PlaceCases), RowName);

TEST(FarbenDialogWindow, CaptionSizePlaceAndTexts) {
    const std::array<uint32_t, 19> colours = HandMadeColours();
    // On a screen with room for it: the designed size and place at 150 dpi.
    TFarbenDialog dialog(colours, 1.25, nullptr, QRect(0, 0, 1920, 1040));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Farbenauswahl"));
    EXPECT_EQ(dialog.size(), QSize(358, 569));
    // The place is not the middle of the given screen area, which would put x at (1920 - 358) / 2
    // = 781.
    EXPECT_EQ(dialog.pos(), QPoint(660, 164));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Dos-Farben"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Windows-Farben"));
    // text() returns the caption with its ampersand, which marks the shortcut letter. The four
    // buttons use E, R, O and A, so no two of them share a key.
    EXPECT_EQ(dialog.FarbButton->text(), QStringLiteral("&Eigene Farbe..."));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("O&riginalfarben"));
    EXPECT_EQ(dialog.OKButton->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.AbbruchButton->text(), QStringLiteral("&Abbruch"));
    EXPECT_EQ(dialog.Label1->font().pixelSize(), 34);
    EXPECT_EQ(dialog.OKButton->font().pixelSize(), 21);
}

// The texts are orange on black: the stems of the letters show the pure colour.
TEST(FarbenDialogWindow, TextsAreOrange) {
    const std::array<uint32_t, 19> colours = HandMadeColours();
    TFarbenDialog dialog(colours);
    dialog.show();
    // Being exposed is enough here, since the test only looks at pictures and clicks nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.Label1, dialog.Label2, dialog.OKButton,
                                                      dialog.AbbruchButton}) {
        // The list mixes labels and buttons as plain QWidget pointers, so the caption is read
        // through the Qt property "text", which both kinds have.
        SCOPED_TRACE(w->objectName().toStdString() + " " +
                     w->property("text").toString().toStdString());
        const QImage picture = w->grab().toImage();
        // Counts exact matches only. Smoothed edges of the letters are blends with the background
        // and do not match.
        int orange = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                orange += FromQRgb(picture.pixel(x, y)) == 0x0158E9;
        // A lower bound and not an exact number, because how many pixels a letter covers fully
        // depends on the font that draws it.
        EXPECT_GT(orange, 10);
    }
}

} // namespace
