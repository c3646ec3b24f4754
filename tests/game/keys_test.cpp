// Keyboard control: the translation of the toolkit's keys, the table of virtual-key codes,
// the table of characters, the hard drop, the catch-up of the fall timer, and which keys act
// while the game is paused or over.
#include "ShownFormFixture.h"

#include "game/KeyTranslation.h"
#include "model/KeyCommands.h"
#include "windows/PauseForm.h"

#include <QKeyEvent>
#include <QSignalSpy>

#include <vector>

namespace {

// ---- the toolkit's keys as codes and characters ----

struct TranslationCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    const char16_t* text;
    uint16_t code;
    const char16_t* chars;

    friend void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }
};

class KeyTranslationTable : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(KeyTranslationTable, GivesTheWindowsCodeAndTheTypedCharacters) {
    const TranslationCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.mods, QString::fromUtf16(c.text));
    const TTranslatedKey key = TranslateKey(event);
    EXPECT_EQ(key.Code, c.code);
    EXPECT_EQ(key.Chars, QString::fromUtf16(c.chars));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslationTable,
    ::testing::Values(
        TranslationCase{"Enter", Qt::Key_Return, Qt::NoModifier, u"\r", 13, u"\r"},
        TranslationCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, u"\r", 13, u"\r"},
        TranslationCase{"EnterWithoutText", Qt::Key_Return, Qt::NoModifier, u"", 13, u"\r"},
        TranslationCase{"Space", Qt::Key_Space, Qt::NoModifier, u" ", 32, u" "},
        TranslationCase{"Left", Qt::Key_Left, Qt::NoModifier, u"", 37, u""},
        TranslationCase{"Up", Qt::Key_Up, Qt::NoModifier, u"", 38, u""},
        TranslationCase{"Right", Qt::Key_Right, Qt::NoModifier, u"", 39, u""},
        TranslationCase{"Down", Qt::Key_Down, Qt::NoModifier, u"", 40, u""},
        TranslationCase{"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, u"", 37, u""},
        TranslationCase{"CtrlDown", Qt::Key_Down, Qt::ControlModifier, u"", 40, u""},
        TranslationCase{"F2", Qt::Key_F2, Qt::NoModifier, u"", 113, u""},
        TranslationCase{"F4", Qt::Key_F4, Qt::NoModifier, u"", 115, u""},
        TranslationCase{"F6", Qt::Key_F6, Qt::NoModifier, u"", 117, u""},
        TranslationCase{"LowerA", Qt::Key_A, Qt::NoModifier, u"a", 65, u"a"},
        TranslationCase{"ShiftA", Qt::Key_A, Qt::ShiftModifier, u"A", 65, u"A"},
        TranslationCase{"AltATypesNothing", Qt::Key_A, Qt::AltModifier, u"a", 65, u""},
        TranslationCase{"CtrlA", Qt::Key_A, Qt::ControlModifier, u"\x01", 65, u"\x01"},
        TranslationCase{"CtrlAWithoutText", Qt::Key_A, Qt::ControlModifier, u"", 65, u"\x01"},
        TranslationCase{"AltGrAt", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, u"@", 0,
                        u"@"},
        TranslationCase{"Escape", Qt::Key_Escape, Qt::NoModifier, u"\x1b", 27, u"\x1b"},
        TranslationCase{"Digit5", Qt::Key_5, Qt::NoModifier, u"5", 53, u"5"},
        TranslationCase{"Umlaut", Qt::Key_Adiaeresis, Qt::NoModifier, u"ä", 0, u"ä"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- keys by code while a piece falls ----

struct CodeCase {
    const char* name;
    uint16_t code;
    int dx, dy, dz;

    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class KeyDownWhileFalling : public FormTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(KeyDownWhileFalling, MovesTheCubeAsTheTableSays) {
    const CodeCase& c = GetParam();
    F().NewGame();
    Pit().Clear();
    PlaceShape(0); // a single cube
    ASSERT_TRUE(F().Stein.TryMove(2, 2, 0));
    const int draws = F().SteinView.DrawCount;
    F().FormKeyDown(c.code);
    EXPECT_EQ(F().Stein.X, 3 + c.dx);
    EXPECT_EQ(F().Stein.Y, 3 + c.dy);
    EXPECT_EQ(F().Stein.Z, 1 + c.dz);
    if (c.dx || c.dy || c.dz)
        EXPECT_GT(F().SteinView.DrawCount, draws) << "redrawn after a shift";
    else
        EXPECT_EQ(F().SteinView.DrawCount, draws);
    EXPECT_EQ(F().Timer1.Interval(), 549);
    EXPECT_EQ(F().Timer1.Tag, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KeyDownWhileFalling,
    ::testing::Values(CodeCase{"Enter", 13, 0, 0, 1}, CodeCase{"Left", 37, -1, 0, 0},
                      CodeCase{"Up", 38, 0, 1, 0}, CodeCase{"Right", 39, 1, 0, 0},
                      CodeCase{"Down", 40, 0, -1, 0}, CodeCase{"ShiftKeyAlone", 16, 0, 0, 0},
                      CodeCase{"LetterA", 65, 0, 0, 0}, CodeCase{"Escape", 27, 0, 0, 0},
                      CodeCase{"F4", 115, 0, 0, 0}, CodeCase{"NoCode", 0, 0, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTest, RefusedShiftDoesNotEvenRedraw) {
    F().NewGame();
    Pit().Clear();
    PlaceShape(0); // at (1, 1, 1): nothing to the left or below
    const int draws = F().SteinView.DrawCount;
    F().FormKeyDown(VK::Left);
    F().FormKeyDown(VK::Down);
    EXPECT_EQ(F().Stein.X, 1);
    EXPECT_EQ(F().Stein.Y, 1);
    EXPECT_EQ(F().SteinView.DrawCount, draws);
}

// ---- the hard drop ----

TEST_F(FormTest, SpaceDropsToTheBottomAndTheNextTickLandsWithFallCountZero) {
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    Clock.Advance(200);
    F().FormKeyDown(VK::Space);
    EXPECT_EQ(F().Stein.Z, 12);
    EXPECT_EQ(F().Timer1.Tag, 1);
    EXPECT_EQ(F().Timer1.Interval(), 385);
    EXPECT_EQ(F().TickStart, Clock.Now);
    EXPECT_TRUE(F().Timer1.Enabled());
    EXPECT_EQ(F().Steine->Tag, 0);

    F().Timer1Timer();
    EXPECT_EQ(F().Steine->Tag, 1);
    EXPECT_TRUE(Pit().Cells(1, 1, 12));
    EXPECT_EQ(F().Punkte->Tag, 6 * (5 + 12 + 1 - 0));
}

TEST_F(FormTest, SpaceOnARestingPieceLeavesTheTimerAlone) {
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    while (F().Stein.TryMove(0, 0, 1)) {
    }
    F().Timer1.Tag = -4;
    const uint32_t tickStart = F().TickStart;
    Clock.Advance(300);
    F().FormKeyDown(VK::Space);
    EXPECT_EQ(F().Timer1.Tag, -4);
    EXPECT_EQ(F().Timer1.Interval(), 549);
    EXPECT_EQ(F().TickStart, tickStart);
}

TEST_F(FormTest, DroppedPieceShiftedOverAGapSinksOnAt385Milliseconds) {
    FloorWithOneGap(2, 1);
    PlaceShape(0);
    F().FormKeyDown(VK::Space);
    ASSERT_EQ(F().Stein.Z, 11);
    F().FormKeyDown(VK::Right); // over the gap
    F().Timer1Timer();          // sinks into it
    EXPECT_EQ(F().Stein.Z, 12);
    EXPECT_EQ(F().Steine->Tag, 0);
    EXPECT_EQ(F().Timer1.Interval(), 385);
}

// ---- keys by character ----

using CubeList = std::vector<std::array<int32_t, 3>>;

CubeList CubesOf(const TStein& piece) {
    CubeList cubes;
    for (int i = 0; i <= piece.Shape.CubeHigh; ++i) {
        int32_t x, y, z;
        piece.CubeCell(piece.Shape.Cubes[i], x, y, z);
        cubes.push_back({x, y, z});
    }
    return cubes;
}

struct TurnCase {
    const char* name;
    char16_t key;
    int axis;
    int sense;

    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class TurnKeys : public FormTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // An L of three cubes in the middle of the pit: every quarter turn moves its cubes.
    void FallingL() {
        F().NewGame();
        Pit().Clear();
        for (int n = 0; n < TDaten::ShapeCount; ++n) {
            TPieceShape shape;
            TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
            if (shape.CubeHigh != 2) continue;
            PlaceShape(n);
            if (!F().Timer1.Enabled() || !F().Stein.TryMove(1, 1, 4)) continue;
            bool allMove = true;
            for (int axis = 0; axis < 3; ++axis)
                for (long double angle : {HalfPi, -HalfPi}) {
                    TStein turned = F().Stein;
                    turned.View = nullptr;
                    allMove = allMove && turned.TryTurn(axis, angle) &&
                              CubesOf(turned) != CubesOf(F().Stein);
                }
            if (allMove) return;
        }
        FAIL() << "no three-cube piece turns visibly about every axis";
    }
};

TEST_P(TurnKeys, LowerCaseLetterTurnsThePieceLikeTryTurn) {
    const TurnCase& c = GetParam();
    FallingL();
    ASSERT_FALSE(HasFatalFailure());
    TStein expected = F().Stein;
    expected.View = nullptr;
    ASSERT_TRUE(expected.TryTurn(c.axis, c.sense * HalfPi));
    F().FormKeyPress(c.key);
    EXPECT_EQ(CubesOf(F().Stein), CubesOf(expected));
}

TEST_P(TurnKeys, UpperCaseLetterTurnsNothing) {
    const TurnCase& c = GetParam();
    FallingL();
    ASSERT_FALSE(HasFatalFailure());
    const CubeList before = CubesOf(F().Stein);
    F().FormKeyPress(static_cast<char16_t>(c.key - u'a' + u'A'));
    EXPECT_EQ(CubesOf(F().Stein), before);
}

INSTANTIATE_TEST_SUITE_P(Letters, TurnKeys,
                         ::testing::Values(TurnCase{"a", u'a', 0, 1}, TurnCase{"q", u'q', 0, -1},
                                           TurnCase{"s", u's', 1, 1}, TurnCase{"w", u'w', 1, -1},
                                           TurnCase{"e", u'e', 2, 1}, TurnCase{"d", u'd', 2, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTest, PPausesTheRunningGameAndTheCatchUpThenDoesNothing) {
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    Clock.Advance(6000);
    F().FormKeyPress(u'p');
    EXPECT_TRUE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());
    EXPECT_EQ(F().Stein.Z, 1);
    EXPECT_EQ(F().Timer1.Tag, 0);
}

// ---- keys while paused or over ----

TEST_F(FormTest, WhilePausedOnlyF2AndPAct) {
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_TRUE(F().Stein.TryMove(2, 2, 0));
    F().TogglePause();
    ASSERT_TRUE(F().Pause1->isChecked());
    for (uint16_t code : {VK::Return, VK::Space, VK::Left, VK::Up, VK::Right, VK::Down})
        F().FormKeyDown(code);
    for (char16_t ch : {u'a', u'q', u's', u'w', u'e', u'd', u'x'}) F().FormKeyPress(ch);
    EXPECT_EQ(F().Stein.X, 3);
    EXPECT_EQ(F().Stein.Y, 3);
    EXPECT_EQ(F().Stein.Z, 1);
    EXPECT_TRUE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());

    F().FormKeyPress(u'p'); // resumes
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_TRUE(F().Timer1.Enabled());

    F().TogglePause();
    F().SetCounter(F().Punkte, 77);
    F().FormKeyDown(VK::F2); // a new game from the paused one
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_TRUE(F().Timer1.Enabled());
    EXPECT_EQ(F().Punkte->Tag, 0);
}

TEST_F(FormTest, AfterTheGameIsOverOnlyF2Acts) {
    F().NewGame();
    // The opening layer full: the next piece cannot enter.
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 1);
    F().Timer1.SetEnabled(false); // as at a landing
    PlaceShape(0);
    ASSERT_TRUE(F().Game_Over->isVisibleTo(&F()));
    for (uint16_t code : {VK::Return, VK::Space, VK::Left, VK::Up, VK::Right, VK::Down})
        F().FormKeyDown(code);
    for (char16_t ch : {u'a', u'p', u'd'}) F().FormKeyPress(ch);
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());
    EXPECT_TRUE(F().Game_Over->isVisibleTo(&F()));

    F().FormKeyDown(VK::F2);
    EXPECT_FALSE(F().Game_Over->isVisibleTo(&F()));
    EXPECT_TRUE(F().Timer1.Enabled());
}

// ---- the catch-up of the fall timer ----

TEST_F(FormTest, CharacterAfterSixSecondsAtLevelZeroForcesOneStepAndNotAgainASecondLater) {
    F().Settings.StartLevel = 0;
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_EQ(F().Timer1.Interval(), 5275);
    Clock.Advance(6000);
    F().FormKeyPress(u'x');
    EXPECT_EQ(F().Stein.Z, 2);
    EXPECT_EQ(F().Timer1.Tag, -1);
    EXPECT_EQ(F().TickStart, Clock.Now);

    Clock.Advance(1000);
    F().FormKeyPress(u'x');
    EXPECT_EQ(F().Stein.Z, 2);

    Clock.Advance(4276);    // more than a whole interval after the forced step
    F().FormKeyPress(u'A'); // upper case: no turn, but the catch-up
    EXPECT_EQ(F().Stein.Z, 3);
}

struct CatchUpCase {
    const char* name;
    uint32_t start;
    uint32_t elapsed;
    bool steps;

    friend void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }
};

class CatchUpAcrossTheWrap : public FormTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUpAcrossTheWrap, StepsOnlyAfterMoreThanAWholeInterval) {
    const CatchUpCase& c = GetParam();
    Clock.Now = c.start;
    F().Settings.StartLevel = 0;
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_EQ(F().TickStart, c.start);
    Clock.Advance(c.elapsed);
    F().FormKeyPress(u'x');
    EXPECT_EQ(F().Stein.Z, c.steps ? 2 : 1);
    EXPECT_EQ(F().TickStart, c.steps ? Clock.Now : c.start);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, CatchUpAcrossTheWrap,
    ::testing::Values(CatchUpCase{"SixSecondsAcrossTheWrap", 0xFFFFF000u, 6000, true},
                      CatchUpCase{"OneSecondAcrossTheWrap", 0xFFFFFE00u, 1000, false},
                      CatchUpCase{"SixSecondsEndingJustBeforeTheWrap", 0xFFFFFFFFu - 6500, 6000,
                                  true},
                      CatchUpCase{"ExactlyOneInterval", 123456, 5275, false},
                      CatchUpCase{"OneMillisecondMore", 123456, 5276, true},
                      CatchUpCase{"OneMillisecondMoreAcrossTheWrap", 0xFFFFFFF0u, 5276, true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- keys through the toolkit, in a shown window ----

TEST_F(ShownFormTest, F2StartsAGameOnceAndTheMenuShortcutStaysSilent) {
    ASSERT_NE(F().Neu, nullptr);
    F().Neu->setShortcut(Qt::Key_F2); // as the menu has it
    QSignalSpy menuItem(F().Neu, &QAction::triggered);
    QTest::keyClick(Form.get(), Qt::Key_F2);
    EXPECT_TRUE(F().GameStarted);
    EXPECT_TRUE(F().Timer1.Enabled());
    EXPECT_EQ(menuItem.count(), 0);
}

TEST_F(ShownFormTest, TheWindowTakesF2AndF6FromTheShortcutsButLeavesF4ToTheMenu) {
    for (auto [key, taken] : {std::pair{Qt::Key_F2, true}, std::pair{Qt::Key_F6, true},
                              std::pair{Qt::Key_F4, false}, std::pair{Qt::Key_F5, false}}) {
        QKeyEvent query(QEvent::ShortcutOverride, key, Qt::NoModifier);
        query.ignore();
        QCoreApplication::sendEvent(Form.get(), &query);
        EXPECT_EQ(query.isAccepted(), taken) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(ShownFormTest, ShiftWithAnArrowMovesLikeTheArrowAlone) {
    FallingCubeAt(3, 3);
    QTest::keyClick(Form.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(Form.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(F().Stein.X, 2);
    EXPECT_EQ(F().Stein.Y, 4);
}

TEST_F(ShownFormTest, AKeyPressedInAFocusedControlActsOnce) {
    FallingCubeAt(3, 3);
    F().Level_->setFocusPolicy(Qt::StrongFocus);
    F().Level_->setFocus();
    QTest::keyClick(F().Level_, Qt::Key_Right);
    EXPECT_EQ(F().Stein.X, 4);
}

TEST_F(ShownFormTest, ADisabledWindowTakesNoKeys) {
    FallingCubeAt(3, 3);
    Form->setEnabled(false); // as while the highscore entry waits for a name
    QTest::keyClick(Form.get(), Qt::Key_Right);
    QTest::keyClick(Form.get(), 'p');
    EXPECT_EQ(F().Stein.X, 3);
    EXPECT_FALSE(F().Pause1->isChecked());
}

TEST_F(ShownFormTest, EnterSinksTheCubeAndAlsoRunsTheCatchUp) {
    F().Settings.StartLevel = 0;
    FallingCubeAt(3, 3);
    Clock.Advance(6000);
    QTest::keyClick(Form.get(), Qt::Key_Return);
    EXPECT_EQ(F().Stein.Z, 3); // one layer by the key, one by the forced step
    EXPECT_EQ(F().TickStart, Clock.Now);
}

TEST_F(ShownFormTest, KeysTypedIntoThePauseWindowStayThere) {
    FallingCubeAt(3, 3);
    F().TogglePause();
    ASSERT_TRUE(F().PauseForm->isVisible());
    QTest::keyClick(F().PauseForm, Qt::Key_Left);
    QTest::keyClick(F().PauseForm, 'p'); // closes the pause window; the game resumes later
    EXPECT_FALSE(F().PauseForm->isVisible());
    EXPECT_TRUE(F().Pause1->isChecked());
    EXPECT_EQ(F().Stein.X, 3);
}

} // namespace
