// SPDX-License-Identifier: GPL-3.0-or-later
// An animated turn in the window: the game is where the turn ends at once, only the screen
// follows frame by frame, and a key or a fall step during the turn finishes it first.
#include "FormFixture.h"
#include "support/ManualFrameClock.h"

#include <QImage>

namespace {

// What a player's keys leave behind: the screen, the piece and the fall timer.
struct TAfterKeys {
    QImage Screen;
    int32_t X, Y, Z;
    std::array<TPunkt3D, 24> Vertices;
    bool Running;
    int32_t Interval, Tag;
    uint32_t TickStart;
};

class TurnAnimationTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        WindowClock = F().Parts().Host.SteinView.Frames;
        F().Parts().Host.SteinView.Frames = &Frames;
    }

    // A new game with the long bar of the easy set falling, then 'e' turns it about z;
    // `between` runs while the turn is (or would be) shown.
    template <class Between> TAfterKeys TurnThen(bool animation, Between between) {
        C().Settings.Animation = animation;
        C().Randomize(777);
        Clock.Now = 1000;
        C().NewGame();
        PlaceShape(0);
        const std::array<TPunkt3D, 24> before = C().Stein().Shape.Vertices;
        C().FormKeyPress(u'e');
        EXPECT_NE(C().Stein().Shape.Vertices[0].X, before[0].X) << "the turn was refused";
        between();
        return {View().Screen.copy(),
                C().Stein().X,
                C().Stein().Y,
                C().Stein().Z,
                C().Stein().Shape.Vertices,
                C().Timer1().Enabled(),
                C().Timer1().Interval(),
                C().Timer1().Tag,
                C().TickStart()};
    }

    TSteinView& Stein() { return F().Parts().Host.SteinView; }
    TManualFrameClock Frames;
    IFrameClock* WindowClock = nullptr; // the clock the window gave the piece
};

void ExpectSame(const TAfterKeys& a, const TAfterKeys& b) {
    EXPECT_EQ(a.Screen, b.Screen);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.Z, b.Z);
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(double(a.Vertices[i].X), double(b.Vertices[i].X), 1e-12);
        EXPECT_NEAR(double(a.Vertices[i].Y), double(b.Vertices[i].Y), 1e-12);
    }
    EXPECT_EQ(a.Running, b.Running);
    EXPECT_EQ(a.Interval, b.Interval);
    EXPECT_EQ(a.Tag, b.Tag);
    EXPECT_EQ(a.TickStart, b.TickStart);
}

TEST_F(TurnAnimationTest, TheScreenTakesThreeFramesAndEndsAsTheTurnInOneJumpWould) {
    const TAfterKeys jump = TurnThen(false, [] {});
    EXPECT_EQ(Frames.Requests, 0);
    std::vector<QImage> shown;
    const TAfterKeys animated = TurnThen(true, [&] {
        shown.push_back(View().Screen.copy());
        while (Frames.Frame()) shown.push_back(View().Screen.copy());
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_NE(shown[0], jump.Screen);
    // The same pixels as the turn in one jump (the steps' rounding remainders stay below a
    // pixel), the same piece and the same fall timer.
    ExpectSame(animated, jump);
}

TEST_F(TurnAnimationTest, AShiftDuringTheTurnFinishesItAndActsAtOnce) {
    const TAfterKeys jump = TurnThen(false, [this] { C().FormKeyDown(37); });
    const TAfterKeys animated = TurnThen(true, [this] {
        ASSERT_TRUE(Stein().TurnShowing());
        C().FormKeyDown(37); // Left, before the second frame
        EXPECT_FALSE(Stein().TurnShowing());
        EXPECT_FALSE(Frames.Frame()); // nothing of the turn comes after the shift
    });
    EXPECT_EQ(animated.X, jump.X);
    ExpectSame(animated, jump);
}

TEST_F(TurnAnimationTest, AFallStepDuringTheTurnFinishesItAndKeepsTheTimer) {
    const auto fall = [this] {
        Clock.Advance(100);
        C().Timer1Timer();
    };
    const TAfterKeys jump = TurnThen(false, fall);
    const TAfterKeys animated = TurnThen(true, [&] {
        ASSERT_TRUE(Frames.Frame()); // the second step is on the screen
        fall();
        EXPECT_FALSE(Stein().TurnShowing());
        EXPECT_FALSE(Frames.Frame());
    });
    EXPECT_EQ(animated.Z, jump.Z);
    ExpectSame(animated, jump);
}

TEST_F(TurnAnimationTest, ANewGameDuringTheTurnShowsOnlyTheNewGame) {
    const TAfterKeys jump = TurnThen(false, [this] { C().NewGame(); });
    const TAfterKeys animated = TurnThen(true, [this] {
        C().NewGame();
        while (Frames.Frame()) {
        }
    });
    EXPECT_FALSE(Stein().TurnShowing());
    ExpectSame(animated, jump);
}

TEST_F(TurnAnimationTest, TheWindowPacesTurnsByTheScreensFrames) {
    // The window's own clock, on the pit view's screen.
    EXPECT_EQ(WindowClock, &F().Parts().Host.Frames);
    EXPECT_EQ(F().Parts().Host.Frames.Widget, &View());
}

} // namespace
