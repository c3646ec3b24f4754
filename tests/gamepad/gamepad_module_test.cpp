// SPDX-License-Identifier: GPL-3.0-or-later
// The pad module as the game loads it, driven through SDL's virtual game controllers: every
// command on its built-in button, held shifts that repeat as held keys do, the stick's dead
// zone, pads plugged in and pulled out, how often the pads are read, and a game without pads
// where the module is missing or broken. The time is the tests' own clock.
#include "VirtualPad.h"
#include "support/RowName.h"
#include "tests/sound/SoundTestBasics.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using TKind = TPadAction::TKind;

// Builds the expected form of a command action. The button is None because the handler set in
// SetUp blanks it too, so whole actions can be compared whichever button caused them.
TPadAction Command(TGameCommand command) {
    return {TKind::Command, command, TPadButton::None};
}

class GamepadModuleTest : public ::testing::Test {
protected:
    // The handlers are in place before Load and the first Poll, so no event can slip by
    // unrecorded. Loading ends only with WaitLoaded, which is why the state is checked after it.
    // The closing Poll runs before a test body has made a virtual pad, so each test starts from a
    // read that saw none.
    void SetUp() override {
        Pad.Act = [this](const TPadAction& action) {
            // The button that did it plays no part in what the game does.
            Acted.push_back({action.Kind, action.Command, TPadButton::None});
        };
        // Pressed and Connections are not cleared by PollAfter as Acted is: they collect over the
        // whole test, and the tests compare them with the full history.
        QObject::connect(&Pad, &TGamepad::ButtonPressed,
                         [this](TPadButton button) { Pressed.push_back(button); });
        QObject::connect(&Pad, &TGamepad::ConnectedChanged,
                         [this](bool connected) { Connections.push_back(connected); });
        Pad.Load();
        Pad.WaitLoaded();
        // A fatal failure here keeps the test body from running, so no test goes on with a module
        // that did not load.
        ASSERT_EQ(Pad.State(), TGamepad::TState::Ready);
        Pad.Poll();
    }

    // Reads the pads `ms` later than the last read, and returns what they asked for since.
    std::vector<TPadAction> PollAfter(uint32_t ms) {
        // The time must move before the read, since repeats are judged by the clock at the moment
        // of Poll. Acted is emptied just before it, so the copy returned holds this one read's
        // actions and stays unchanged by later reads.
        Clock.Advance(ms);
        Acted.clear();
        Pad.Poll();
        return Acted;
    }

    // Declared before Pad, which takes its address and so must be built after it and destroyed
    // before it.
    TManualTickClock Clock{5000};
    // The timing is fixed here so that the repeat tests can count on it: a held shift repeats
    // first after 500 ms and then every 33 ms.
    TGamepad Pad{DefaultPadModules(QStringLiteral(KAVORN_PROGRAM_DIR)), &Clock,
                 TPadTiming{500, 33}};
    std::vector<TPadAction> Acted;
    std::vector<TPadButton> Pressed;
    std::vector<bool> Connections;
};

// One row of the button table: the button pressed and the whole action a single press must bring.
struct ButtonCase {
    const char* Name;
    TPadButton Button;
    TPadAction Action;
    // GoogleTest finds PrintTo by argument lookup and shows the row's name in messages instead of
    // its raw bytes.
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.Name; }
};

class GamepadBuiltInButton : public GamepadModuleTest,
                             public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GamepadBuiltInButton, CarriesOutItsCommandOncePerPress) {
    const ButtonCase& c = GetParam();
    TVirtualPad pad;
    // The pad is taken at this read with nothing pressed, so what the next read reports comes from
    // the press alone.
    EXPECT_TRUE(PollAfter(10).empty());
    // SDL reports the triggers as axes, not as buttons, so the virtual pad moves them by a call of
    // their own.
    const bool trigger =
        c.Button == TPadButton::LeftTrigger || c.Button == TPadButton::RightTrigger;
    trigger ? pad.Trigger(c.Button, true) : pad.Set(c.Button, true);
    EXPECT_EQ(PollAfter(10), std::vector<TPadAction>{c.Action});
    // Checked before the second press, which would add another entry to the list.
    EXPECT_EQ(Pressed, std::vector<TPadButton>{c.Button});
    // The release needs a read of its own. Without one the module would see the button down at two
    // reads running, which is a hold and not a new press.
    trigger ? pad.Trigger(c.Button, false) : pad.Set(c.Button, false);
    EXPECT_TRUE(PollAfter(10).empty());
    trigger ? pad.Trigger(c.Button, true) : pad.Set(c.Button, true);
    EXPECT_EQ(PollAfter(10), std::vector<TPadAction>{c.Action}) << "pressed again";
}

// Back is not a command but an action of its own kind, NewGame; the Links in its row merely fills
// the command field.
const ButtonCase ButtonCases[] = {
    {"DpadLeft", TPadButton::DpadLeft, Command(TGameCommand::Links)},
    {"DpadRight", TPadButton::DpadRight, Command(TGameCommand::Rechts)},
    {"DpadUp", TPadButton::DpadUp, Command(TGameCommand::Hoch)},
    {"DpadDown", TPadButton::DpadDown, Command(TGameCommand::Runter)},
    {"A", TPadButton::A, Command(TGameCommand::Tiefer)},
    {"B", TPadButton::B, Command(TGameCommand::Fallen)},
    {"X", TPadButton::X, Command(TGameCommand::DrehenXVor)},
    {"Y", TPadButton::Y, Command(TGameCommand::DrehenXZurueck)},
    {"LB", TPadButton::LeftShoulder, Command(TGameCommand::DrehenYVor)},
    {"RB", TPadButton::RightShoulder, Command(TGameCommand::DrehenYZurueck)},
    {"LT", TPadButton::LeftTrigger, Command(TGameCommand::DrehenZVor)},
    {"RT", TPadButton::RightTrigger, Command(TGameCommand::DrehenZZurueck)},
    {"Start", TPadButton::Start, Command(TGameCommand::Pause)},
    {"Back", TPadButton::Back, {TKind::NewGame, TGameCommand::Links, TPadButton::None}},
};
INSTANTIATE_TEST_SUITE_P(Table, GamepadBuiltInButton, ::testing::ValuesIn(ButtonCases), RowName);

TEST_F(GamepadModuleTest, AButtonWithoutACommandIsOnlyTold) {
    TVirtualPad pad;
    // Only takes the new pad; the returned actions are of no interest.
    PollAfter(10);
    // Paddle1 has no command in the built-in map, so no action may come, yet the ButtonPressed
    // signal must still carry it.
    pad.Set(TPadButton::Paddle1, true);
    EXPECT_TRUE(PollAfter(10).empty());
    EXPECT_EQ(Pressed, std::vector<TPadButton>{TPadButton::Paddle1}) << "for the key dialog";
}

TEST_F(GamepadModuleTest, AChosenButtonActsAtOnceAndTheBuiltInOneNoLonger) {
    TPadMap buttons = TPadMap::Builtin();
    buttons.SetButton(TGameCommand::Fallen, TPadButton::Paddle1);
    // The module gets a pointer to the test's own map, which has to outlive the reads below. No
    // reload is needed: the next read goes by it.
    Pad.Control.Buttons = &buttons;
    TVirtualPad pad;
    PollAfter(10);
    pad.Set(TPadButton::Paddle1, true);
    EXPECT_EQ(PollAfter(10), std::vector<TPadAction>{Command(TGameCommand::Fallen)});
    // Paddle1 is still held here. That does not blur the result, since Fallen does not repeat, so
    // an empty read shows that B has lost the command.
    pad.Set(TPadButton::B, true);
    EXPECT_TRUE(PollAfter(10).empty());
}

// A command that opens a window of its own runs an event loop in which the timer reads the pads
// again; that read must leave the one under way alone.
TEST_F(GamepadModuleTest, AReadFromWithinACommandLeavesTheReadUnderWayAlone) {
    TVirtualPad pad;
    PollAfter(10);
    // Counts the actions so that A is pressed once only, during the first. The outer read still
    // reports just X and Y, though Poll is called again inside both.
    int calls = 0;
    Pad.Act = [this, &pad, &calls](const TPadAction& action) {
        Acted.push_back({action.Kind, action.Command, TPadButton::None});
        if (++calls == 1) pad.Set(TPadButton::A, true); // pressed while the window is open
        // Stands in for the timer firing inside the command's event loop. Were this read carried
        // out, it would report A at once and the list below would hold a third action.
        Pad.Poll();
    };
    pad.Set(TPadButton::X, true);
    pad.Set(TPadButton::Y, true);
    EXPECT_EQ(PollAfter(10), (std::vector<TPadAction>{Command(TGameCommand::DrehenXVor),
                                                      Command(TGameCommand::DrehenXZurueck)}));
    EXPECT_EQ(PollAfter(10), std::vector<TPadAction>{Command(TGameCommand::Tiefer)})
        << "the press made meanwhile comes with the next read";
}

TEST_F(GamepadModuleTest, AHeldDpadDirectionRepeatsAsAHeldKeyAndStopsWhenLetGo) {
    TVirtualPad pad;
    PollAfter(10);
    pad.Set(TPadButton::DpadLeft, true);
    const std::vector<TPadAction> left{Command(TGameCommand::Links)};
    EXPECT_EQ(PollAfter(10), left);      // seen pressed: the repeats count from here
    EXPECT_TRUE(PollAfter(499).empty()); // 499 ms: the delay has not passed
    EXPECT_EQ(PollAfter(1), left);       // 500 ms
    EXPECT_TRUE(PollAfter(32).empty());  // 532 ms
    EXPECT_EQ(PollAfter(1), left);       // 533 ms: one interval later
    // A late read brings one step, not all that were due meanwhile.
    EXPECT_EQ(PollAfter(200), left);
    // 766 ms: after the late read at 733 ms the repeat goes on at its usual pace, with no missed
    // steps made up.
    EXPECT_EQ(PollAfter(33), left);
    pad.Set(TPadButton::DpadLeft, false);
    EXPECT_TRUE(PollAfter(10).empty());
    EXPECT_TRUE(PollAfter(1000).empty()) << "let go: no more steps";
}

TEST_F(GamepadModuleTest, TheSinkStepRepeatsWhileTurnsAndTheDropActOncePerPress) {
    TVirtualPad pad;
    PollAfter(10);
    pad.Set(TPadButton::A, true);
    pad.Set(TPadButton::X, true);
    pad.Set(TPadButton::B, true);
    pad.Trigger(TPadButton::LeftTrigger, true);
    // Only the number is checked, one action for each of the four buttons, so the order in which
    // they are read does not matter.
    EXPECT_EQ(PollAfter(10).size(), 4u);
    std::vector<TPadAction> later;
    // Thirty reads 100 ms apart make 3000 ms, well past the 500 ms delay, and each gap is longer
    // than the 33 ms interval. A turn or drop that repeated would show up here.
    for (int i = 0; i < 30; ++i)
        for (const TPadAction& a : PollAfter(100)) later.push_back(a);
    // Without this the loop below would pass on an empty list, even if the sink step did not
    // repeat either.
    ASSERT_FALSE(later.empty());
    for (const TPadAction& a : later) EXPECT_EQ(a, Command(TGameCommand::Tiefer));
}

// One stick position, in SDL's axis range of -32768 to 32767 with negative Y pointing up, and the
// actions its first read must bring.
struct StickCase {
    const char* Name;
    int16_t X, Y;
    std::vector<TPadAction> Actions; // when moved there from the middle
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.Name; }
};

class GamepadStick : public GamepadModuleTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(GamepadStick, ShiftsOnlyBeyondItsDeadZone) {
    const StickCase& c = GetParam();
    TVirtualPad pad;
    PollAfter(10);
    pad.Stick(c.X, c.Y);
    EXPECT_EQ(PollAfter(10), c.Actions);
    // Back in the middle nothing may follow, even 1000 ms later, when a shift still held would
    // have repeated.
    pad.Stick(0, 0);
    EXPECT_TRUE(PollAfter(10).empty());
    EXPECT_TRUE(PollAfter(1000).empty());
}

// Stands before the table because the rows copy it: objects of one source file are initialised in
// the order they are written.
const std::vector<TPadAction> None;
// The push counts from 16384 on, half the axis range, in either direction: -16383 does nothing and
// -16384 shifts. Both axes are judged separately, so a diagonal brings two shifts, the sideways
// one first.
const StickCase StickCases[] = {
    {"LeftJustInside", -16383, 0, None},
    {"LeftJustBeyond", -16384, 0, {Command(TGameCommand::Links)}},
    {"RightJustInside", 16383, 0, None},
    {"RightJustBeyond", 16384, 0, {Command(TGameCommand::Rechts)}},
    {"UpAllTheWay", 0, -32768, {Command(TGameCommand::Hoch)}},
    {"DownJustBeyond", 0, 16384, {Command(TGameCommand::Runter)}},
    {"DownJustInside", 0, 16383, None},
    {"Diagonal", 20000, -20000, {Command(TGameCommand::Rechts), Command(TGameCommand::Hoch)}},
    {"RestingOffItsMiddle", 7000, -6000, None},
};
INSTANTIATE_TEST_SUITE_P(Table, GamepadStick, ::testing::ValuesIn(StickCases), RowName);

// Two limits are at work: a push begins at 16384 but ends only below 8000. A stick trembling
// around one of them therefore does not shift again and again.
TEST_F(GamepadModuleTest, AStickPushedOverHalfWayHoldsUntilBackInsideTheDeadZone) {
    TVirtualPad pad;
    PollAfter(10);
    const std::vector<TPadAction> left{Command(TGameCommand::Links)};
    pad.Stick(-20000, 0);
    EXPECT_EQ(PollAfter(10), left);
    pad.Stick(-8000, 0); // back towards the middle, but not inside the dead zone
    EXPECT_TRUE(PollAfter(10).empty());
    // 500 ms after the push was first seen (10 + 490): moving back to -8000 did not restart the
    // delay.
    EXPECT_EQ(PollAfter(490), left) << "still held: it repeats";
    pad.Stick(-7999, 0);
    EXPECT_TRUE(PollAfter(10).empty());
    EXPECT_TRUE(PollAfter(1000).empty()) << "let go";
    // After letting go, the full 16384 is needed again; the lower limit holds a push but does not
    // start one.
    pad.Stick(-16384, 0);
    EXPECT_EQ(PollAfter(10), left) << "a new push";
}

TEST_F(GamepadModuleTest, APadPluggedInIsTakenAtTheNextReadAndOnePulledOutIsTold) {
    EXPECT_FALSE(Pad.Connected());
    EXPECT_EQ(Pad.PollInterval(), TGamepad::NoPadInterval);
    {
        TVirtualPad pad;
        EXPECT_TRUE(PollAfter(1000).empty());
        EXPECT_TRUE(Pad.Connected());
        EXPECT_EQ(Connections, std::vector<bool>{true});
        pad.Set(TPadButton::DpadRight, true);
        EXPECT_EQ(PollAfter(10), std::vector<TPadAction>{Command(TGameCommand::Rechts)});
        pad.Pull();
        // Pulled is a kind of its own; its command field is again only filled with Links.
        const std::vector<TPadAction> pulled{
            {TKind::Pulled, TGameCommand::Links, TPadButton::None}};
        EXPECT_EQ(PollAfter(10), pulled);
        EXPECT_TRUE(PollAfter(1000).empty()) << "the held button went with the pad";
    }
    EXPECT_FALSE(Pad.Connected());
    // One signal per change over the whole test, however many reads lay between.
    EXPECT_EQ(Connections, (std::vector<bool>{true, false}));
}

TEST_F(GamepadModuleTest, OneOfTwoPadsPulledOutLeavesTheOtherPlaying) {
    TVirtualPad first;
    TVirtualPad second;
    PollAfter(10);
    first.Set(TPadButton::DpadUp, true);
    second.Set(TPadButton::DpadUp, true);
    // Each pad keeps its own held buttons, so the same direction on both brings two steps in one
    // read.
    EXPECT_EQ(PollAfter(10).size(), 2u);
    first.Pull();
    EXPECT_EQ(PollAfter(10).size(), 1u); // told
    EXPECT_TRUE(Pad.Connected());
    // The signal tells whether there is a pad at all, so losing one of two sends nothing.
    EXPECT_EQ(Connections, std::vector<bool>{true});
    // The second pad's button was seen 510 ms ago, past the delay. Exactly one step shows that the
    // pulled pad's button no longer counts.
    EXPECT_EQ(PollAfter(500), std::vector<TPadAction>{Command(TGameCommand::Hoch)})
        << "the second pad's held button goes on";
}

TEST_F(GamepadModuleTest, ThePadsAreReadAsSeldomAsTheGameAllows) {
    bool running = false;
    Pad.GameRunning = [&running] { return running; };
    // Reading goes on without a pad, or one plugged in later would not be noticed.
    EXPECT_TRUE(Pad.Reading());
    EXPECT_EQ(Pad.PollInterval(), TGamepad::NoPadInterval);
    EXPECT_LE(1000 / TGamepad::NoPadInterval, 1) << "at most one wakeup a second without a pad";
    TVirtualPad pad;
    PollAfter(1000);
    EXPECT_EQ(Pad.PollInterval(), TGamepad::IdleInterval);
    EXPECT_LE(1000 / TGamepad::IdleInterval, 10) << "at most ten a second while no piece falls";
    // The interval is asked for after a read in each stage, once the module has had the chance to
    // see the change.
    running = true;
    PollAfter(100);
    EXPECT_EQ(Pad.PollInterval(), TGamepad::PlayInterval);
    running = false;
    PollAfter(10);
    EXPECT_EQ(Pad.PollInterval(), TGamepad::IdleInterval);
    pad.Pull();
    PollAfter(100);
    EXPECT_EQ(Pad.PollInterval(), TGamepad::NoPadInterval);
}

TEST(GamepadDefaultModules, AreBesideTheProgramAndInTheGamesLibraryFolder) {
    const std::vector<QString> candidates = DefaultPadModules(QStringLiteral(KAVORN_PROGRAM_DIR));
    ASSERT_EQ(candidates.size(), 2u);
    // The order matters: the copy beside the program comes first, so a build tree uses its own
    // module before an installed one.
    EXPECT_EQ(candidates[0], QStringLiteral(KAVORN_PROGRAM_DIR "/kavorn-sdl-pad.so"));
    EXPECT_EQ(candidates[1], QDir::cleanPath(QStringLiteral(
                                 KAVORN_PROGRAM_DIR "/../lib/games/3dkavorn/kavorn-sdl-pad.so")));
    EXPECT_TRUE(QFileInfo(candidates[0]).isFile()) << "the build puts it beside the program";
}

// Until Load is called, Poll does nothing, and an interval of 0 together with Reading being false
// means that no timer is wanted.
TEST(GamepadDefaultModules, NothingIsLoadedBeforeLoad) {
    TGamepad pad(DefaultPadModules(QStringLiteral(KAVORN_PROGRAM_DIR)));
    EXPECT_EQ(pad.State(), TGamepad::TState::Waiting);
    pad.Poll();
    EXPECT_FALSE(pad.Reading());
    EXPECT_EQ(pad.PollInterval(), 0);
    pad.WaitLoaded(); // returns at once: nothing is loading
}

// The real module, as the game loads it beside itself: neither it nor SDL prints anything, with
// no pad or with one plugged in and pulled out. (That the program links no SDL is the install
// check's.)
TEST(GamepadDefaultModules, TheRealModulePrintsNothing) {
    TTerminalTrap trap;
    {
        // The inner block destroys the pad object before the trap is released, so output made
        // while shutting down is caught as well.
        TGamepad pad(DefaultPadModules(QStringLiteral(KAVORN_PROGRAM_DIR)));
        pad.Load();
        pad.WaitLoaded();
        EXPECT_EQ(pad.State(), TGamepad::TState::Ready);
        EXPECT_EQ(pad.Module(), QStringLiteral(KAVORN_PROGRAM_DIR "/kavorn-sdl-pad.so"));
        pad.Poll();
        {
            // The virtual pad goes away at the end of its block, and the read after it must find
            // no pad connected.
            TVirtualPad virtualPad;
            pad.Poll();
            EXPECT_TRUE(pad.Connected());
        }
        pad.Poll();
        EXPECT_FALSE(pad.Connected());
    }
    EXPECT_EQ(trap.Release(), "");
}

struct MissingCase {
    const char* Name;
    // Null and empty differ here: QByteArray() writes no file at all, while QByteArray("") writes
    // a file of no bytes.
    QByteArray Bytes; // written as the one candidate; null: the module named
    const char* Module = nullptr;
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.Name; }
};

class GamepadWithoutModule : public ::testing::TestWithParam<MissingCase> {};

TEST_P(GamepadWithoutModule, MeansAGameWithoutPadsAndNothingPrinted) {
    const MissingCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This path is in a fresh folder and does not exist, so in the other rows the loader must also
    // get past a failed first candidate.
    std::vector<QString> candidates{folder.path() + "/missing.so"};
    if (c.Module)
        candidates.push_back(QString::fromUtf8(c.Module));
    else if (!c.Bytes.isNull())
        candidates.push_back(WriteTestFile(folder, "kavorn-sdl-pad.so", c.Bytes));
    TTerminalTrap trap;
    {
        TGamepad pad(candidates);
        bool acted = false;
        pad.Act = [&acted](const TPadAction&) { acted = true; };
        pad.Load();
        pad.WaitLoaded();
        EXPECT_EQ(pad.State(), TGamepad::TState::Absent);
        EXPECT_EQ(pad.Module(), "");
        pad.Poll();
        EXPECT_FALSE(pad.Reading()) << "no timer wakes the game";
        EXPECT_EQ(pad.PollInterval(), 0);
        EXPECT_FALSE(pad.Connected());
        EXPECT_FALSE(acted);
    }
    EXPECT_EQ(trap.Release(), "");
}

// In TruncatedElf the literal is split after \x7F because the E that follows would be read as
// another hex digit. The length is given because the bytes end in a NUL, which would otherwise be
// taken as the terminator. In PadsThatCannotBeRead the entry point exists but returns null.
const MissingCase MissingCases[] = {
    {"NoneThere", QByteArray()},
    {"Empty", QByteArray("")},
    {"NotALibrary", QByteArray("#!/bin/sh\nexit 0\n")},
    {"TruncatedElf", QByteArray("\x7F"
                                "ELF\2\1\1\0",
                                8)},
    {"NoEntry", QByteArray(), KAVORN_ENTRYLESS_MODULE},
    {"TheSoundModule", QByteArray(), KAVORN_SOUND_MODULE},
    {"PadsThatCannotBeRead", QByteArray(), KAVORN_NOPADS_MODULE},
};
INSTANTIATE_TEST_SUITE_P(Table, GamepadWithoutModule, ::testing::ValuesIn(MissingCases), RowName);

} // namespace
