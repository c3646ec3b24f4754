// SPDX-License-Identifier: GPL-3.0-or-later
// The falling piece's wireframe over the pit picture, and turns with and without animation.
#include "ViewRig.h"
#include "model/Stein.h"
#include "render/SteinView.h"
#include "support/ManualFrameClock.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Keeps the piece's vertices and position, and the screen, at every picture it draws.
class TRecordingView : public TSteinView {
public:
    std::vector<std::array<TPunkt3D, 24>> Drawn;
    std::vector<int32_t> DrawnX;
    std::vector<QImage> Screens;

protected:
    void Paint(const TStein& piece) override {
        Drawn.push_back(piece.Shape.Vertices);
        DrawnX.push_back(piece.X);
        TSteinView::Paint(piece);
        Screens.push_back(Pit->Screen.copy());
    }
};

struct TPieceRig {
    TViewRig Rig{5, 5, 12, 400, 400};
    TRecordingView View;
    TStein Piece;
    TManualFrameClock Frames;
    bool Animated = true; // the game's Animation switch, handed to each turn

    TPieceRig() {
        View.Frames = &Frames;
        View.Pit = &Rig.View;
        View.PitPicture = &Rig.Pit;
        View.Projektion = &Rig.Projektion;
        Piece.Pit = &Rig.Grid;
        Piece.Shape = UnitCubeShape();
        Piece.X = 2;
        Piece.Y = 1;
        Piece.Z = 3;
        Piece.View = &View;
    }

    // The pixels of the piece's edges at its position, reckoned independently.
    TPixelSet EdgePixels() const {
        // Reads the piece as it stands at the call, so take the set after the last move or turn.
        // Corners shared by several edges count once.
        TPixelSet set;
        const TPieceShape& s = Piece.Shape;
        for (int32_t i = 0; i <= s.EdgeHigh; ++i) {
            const TPunkt3D a = AddPosition(s.Vertices[s.Edges[i].A], Piece.X, Piece.Y, Piece.Z);
            const TPunkt3D b = AddPosition(s.Vertices[s.Edges[i].B], Piece.X, Piece.Y, Piece.Z);
            AddLinePixels(set, Rig.X(a.X, a.Y, a.Z), Rig.Y(a.X, a.Y, a.Z), Rig.X(b.X, b.Y, b.Z),
                          Rig.Y(b.X, b.Y, b.Z), 400, 400);
        }
        return set;
    }
};

// Checks every pixel in both directions: a missing edge pixel fails, and so does a stray one off
// the edges. The assertion leaves at the first mismatch, which keeps a shifted line from reporting
// thousands of pixels.
void ExpectPieceOverPicture(const QImage& screen, const QImage& picture, const TPixelSet& edges,
                            uint32_t pen) {
    ASSERT_EQ(screen.size(), picture.size());
    for (int32_t y = 0; y < screen.height(); ++y)
        for (int32_t x = 0; x < screen.width(); ++x) {
            const uint32_t expected = edges.count({x, y}) ? pen : PixelAt(picture, x, y);
            ASSERT_EQ(PixelAt(screen, x, y), expected) << "pixel " << x << "," << y;
        }
}

TEST(PieceDraw, PutsTheEdgesInWhiteOverACopyOfThePictureAndLeavesThePictureAlone) {
    TPieceRig r;
    r.Rig.Grid.Occupy(2, 2, 12);
    r.Rig.Grid.Occupy(4, 3, 11);
    r.Rig.Render();
    const QImage before = r.Rig.Pit.Picture.copy();
    r.Piece.Draw();
    EXPECT_EQ(r.Rig.Pit.Picture, before);
    const TPixelSet edges = r.EdgePixels();
    EXPECT_GT(edges.size(), 100u);
    ExpectPieceOverPicture(r.Rig.View.Screen, before, edges, ColourWhite);
}

TEST(PieceDraw, ErasesTheFormerWireframeAndFollowsTheCurrentPicture) {
    TPieceRig r;
    r.Piece.Draw();
    r.Piece.X = 3;
    r.Piece.Z = 6;
    r.Rig.Grid.Occupy(1, 1, 12);
    r.Rig.Render(); // a new picture after the piece was drawn
    r.Piece.Draw();
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

TEST(PieceDraw, UsesThePiecesPenColour) {
    TPieceRig r;
    r.Piece.PenColor = PenLanded;
    r.Piece.Draw();
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), 0x001660F8);
}

TEST(PieceDraw, ClipsEdgesThatLeaveTheView) {
    TPieceRig r;
    // Half a turn about x puts vertices in front of the opening; the lines run off the view.
    r.Piece.Z = 0;
    r.Piece.Y = 4;
    Rotate(r.Piece.Shape, 0, -HalfPi);
    Rotate(r.Piece.Shape, 2, 0.3L);
    r.Piece.Draw();
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

// The vertex v turned by `angle` about z.
TPunkt3D TurnedAboutZ(const TPunkt3D& v, long double angle) {
    // The plane rotation written out apart from TProjektion::Rotate: a quarter turn takes (1, 0)
    // to (0, 1), and Z stays.
    return Punkt3D(v.X * std::cos(angle) - v.Y * std::sin(angle),
                   v.X * std::sin(angle) + v.Y * std::cos(angle), v.Z);
}

// The angle counts from the start shape, not from the step before. Slots after VertexHigh are not
// compared. The tolerance leaves room for the rounding that successive turns add up.
void ExpectVertices(const std::array<TPunkt3D, 24>& drawn, const TPieceShape& start,
                    long double angle) {
    for (int i = 0; i <= start.VertexHigh; ++i) {
        const TPunkt3D want = TurnedAboutZ(start.Vertices[i], angle);
        EXPECT_NEAR(double(drawn[i].X), double(want.X), 1e-12) << "vertex " << i;
        EXPECT_NEAR(double(drawn[i].Y), double(want.Y), 1e-12) << "vertex " << i;
        EXPECT_NEAR(double(drawn[i].Z), double(want.Z), 1e-12) << "vertex " << i;
    }
}

TEST(ShowTurn, AnimatedShowsThreeStepsAtThirtySixtyAndNinetyDegreesOnePerFrame) {
    TPieceRig r;
    r.Animated = true;
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(2, HalfPi, r.Animated);
    // The piece has its final vertices at once; the screen shows the first step.
    ExpectVertices(r.Piece.Shape.Vertices, start, HalfPi);
    ASSERT_EQ(r.View.Drawn.size(), 1u);
    EXPECT_TRUE(r.View.TurnShowing());
    EXPECT_EQ(r.View.Screens[0], r.Rig.View.Screen);
    ASSERT_TRUE(r.Frames.Frame());
    ASSERT_EQ(r.View.Drawn.size(), 2u);
    ASSERT_TRUE(r.Frames.Frame());
    ASSERT_EQ(r.View.Drawn.size(), 3u);
    // Three frames, then nothing more is asked of the clock.
    EXPECT_FALSE(r.Frames.Frame());
    EXPECT_EQ(r.Frames.Requests, 2);
    EXPECT_FALSE(r.View.TurnShowing());
    EXPECT_EQ(r.View.Drawn.size(), 3u);
    const long double degree = HalfPi / 90;
    ExpectVertices(r.View.Drawn[0], start, 30 * degree);
    ExpectVertices(r.View.Drawn[1], start, 60 * degree);
    ExpectVertices(r.View.Drawn[2], start, 90 * degree);
    // Each step is the angle times the extended value nearest to one third, and the last one
    // leaves the vertices exactly where the piece keeps them.
    TPieceShape stepped = start;
    Rotate(stepped, 2, HalfPi * (1.0L / 3.0L));
    for (int i = 0; i <= start.VertexHigh; ++i) {
        EXPECT_EQ(r.View.Drawn[0][i].X, stepped.Vertices[i].X);
        EXPECT_EQ(r.View.Drawn[0][i].Y, stepped.Vertices[i].Y);
        EXPECT_EQ(r.View.Drawn[2][i].X, r.Piece.Shape.Vertices[i].X);
        EXPECT_EQ(r.View.Drawn[2][i].Y, r.Piece.Shape.Vertices[i].Y);
    }
    // Three different pictures, the last the finished turn over the pit picture.
    EXPECT_NE(r.View.Screens[0], r.View.Screens[1]);
    EXPECT_NE(r.View.Screens[1], r.View.Screens[2]);
    EXPECT_EQ(r.View.Screens[2], r.Rig.View.Screen);
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

TEST(ShowTurn, ADrawDuringTheTurnShowsTheFinishedTurnFirstThenActs) {
    TPieceRig r;
    r.Animated = true;
    r.Piece.ShowTurn(0, -HalfPi, r.Animated);
    ASSERT_TRUE(r.Frames.Frame()); // the second step is on the screen
    const std::array<TPunkt3D, 24> turned = r.Piece.Shape.Vertices;
    r.Piece.X = 3; // a shift, as the model makes it before it asks for a redraw
    r.Piece.ShowTurn(0, 0, r.Animated);
    // The finished turn at the old place, then the shifted piece; the pacing has stopped.
    ASSERT_EQ(r.View.Drawn.size(), 4u);
    EXPECT_EQ(r.View.DrawnX[2], 2);
    EXPECT_EQ(r.View.DrawnX[3], 3);
    for (size_t k : {size_t(2), size_t(3)})
        for (int i = 0; i <= r.Piece.Shape.VertexHigh; ++i) {
            EXPECT_EQ(r.View.Drawn[k][i].X, turned[i].X);
            EXPECT_EQ(r.View.Drawn[k][i].Z, turned[i].Z);
        }
    EXPECT_FALSE(r.View.TurnShowing());
    EXPECT_FALSE(r.Frames.Frame());
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

TEST(ShowTurn, ATurnDuringATurnFinishesTheFirstAndAnimatesTheSecond) {
    TPieceRig r;
    r.Animated = true;
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(2, HalfPi, r.Animated);
    r.Piece.ShowTurn(2, HalfPi, r.Animated);
    // Step one of the first turn, its end, step one of the second.
    ASSERT_EQ(r.View.Drawn.size(), 3u);
    ExpectVertices(r.View.Drawn[1], start, HalfPi);
    const long double degree = HalfPi / 90;
    ExpectVertices(r.View.Drawn[2], start, 120 * degree);
    while (r.Frames.Frame()) {
    }
    ASSERT_EQ(r.View.Drawn.size(), 5u);
    ExpectVertices(r.View.Drawn[4], start, 2 * HalfPi);
}

TEST(ShowTurn, APresentDuringTheTurnEndsItWithoutPuttingTheWireframeBack) {
    TPieceRig r;
    r.Animated = true;
    r.Piece.ShowTurn(1, HalfPi, r.Animated);
    r.Rig.Grid.Occupy(1, 1, 12);
    r.Rig.Render();
    r.Rig.Present(); // a new game, or a landing: the pit without the piece
    while (r.Frames.Frame()) {
    }
    EXPECT_FALSE(r.View.TurnShowing());
    EXPECT_EQ(r.View.Drawn.size(), 1u);
    EXPECT_TRUE(r.Rig.ShowsPicture());
}

TEST(ShowTurn, AnimatedWithoutAClockDrawsTheThreeStepsAtOnce) {
    TPieceRig r;
    r.Animated = true;
    r.View.Frames = nullptr;
    r.Piece.ShowTurn(2, HalfPi, r.Animated);
    EXPECT_EQ(r.View.Drawn.size(), 3u);
    EXPECT_FALSE(r.View.TurnShowing());
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

TEST(ShowTurn, WithoutAnimationTurnsOnceAndDrawsOnce) {
    TPieceRig r;
    r.Animated = false;
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(2, -HalfPi, r.Animated);
    ASSERT_EQ(r.View.Drawn.size(), 1u);
    ExpectVertices(r.View.Drawn[0], start, -HalfPi);
    // One picture, and no frame asked for.
    EXPECT_EQ(r.Frames.Requests, 0);
    EXPECT_FALSE(r.View.TurnShowing());
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

struct TRedrawCase {
    std::string Name;
    bool Animation;
    int32_t Axis;
    long double Angle;
    // How many draws ShowTurn must make, though no vertex moves in any of them.
    size_t Draws;
    friend void PrintTo(const TRedrawCase& c, std::ostream* os) { *os << c.Name; }
};

class ShowTurnRedraw : public ::testing::TestWithParam<TRedrawCase> {};

TEST_P(ShowTurnRedraw, LeavesTheVerticesAsTheyAre) {
    const TRedrawCase& c = GetParam();
    TPieceRig r;
    r.Animated = c.Animation;
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(c.Axis, c.Angle, r.Animated);
    while (r.Frames.Frame()) {
    }
    ASSERT_EQ(r.View.Drawn.size(), c.Draws);
    for (const auto& drawn : r.View.Drawn)
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(drawn[i].X, start.Vertices[i].X);
            EXPECT_EQ(drawn[i].Y, start.Vertices[i].Y);
            EXPECT_EQ(drawn[i].Z, start.Vertices[i].Z);
        }
}

// The angle decides the number of draws, not the axis: angle 0 draws once even when animated,
// while axis 5 with a quarter turn still goes through three steps, none of which moves a vertex.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShowTurnRedraw,
    ::testing::Values(TRedrawCase{"AngleZeroAnimated", true, 0, 0, 1},
                      TRedrawCase{"AngleZeroNotAnimated", false, 0, 0, 1},
                      TRedrawCase{"FallStepAnimated", true, -1, 0, 1},
                      TRedrawCase{"FallStepNotAnimated", false, -1, 0, 1},
                      TRedrawCase{"UnknownAxisAnimatedDrawsThrice", true, 5, HalfPi, 3},
                      TRedrawCase{"UnknownAxisNotAnimated", false, 5, HalfPi, 1}),
    RowName);

TEST(Settle, LeavesTheLandedPieceInRedOnTheScreenAndTheFallingPenWhite) {
    TPieceRig r;
    r.Piece.Settle();
    EXPECT_EQ(r.View.Drawn.size(), 1u);
    EXPECT_EQ(r.Piece.PenColor, PenWhite);
    EXPECT_TRUE(r.Rig.Grid.Cells(3, 2, 4));
    // The picture was not re-rendered yet: the screen is the old picture with red edges.
    ExpectPieceOverPicture(r.Rig.View.Screen, r.Rig.Pit.Picture, r.EdgePixels(), 0x001660F8);
}

struct TFrameCase {
    std::string Name;
    double RefreshRate;
    int Milliseconds;
    friend void PrintTo(const TFrameCase& c, std::ostream* os) { *os << c.Name; }
};

class FrameLength : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(FrameLength, IsOneRefreshRoundedUp) {
    EXPECT_EQ(FrameMilliseconds(GetParam().RefreshRate), GetParam().Milliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FrameLength,
    ::testing::Values(TFrameCase{"Hz60", 60, 17}, TFrameCase{"Hz59_94", 59.94, 17},
                      TFrameCase{"Hz50", 50, 20}, TFrameCase{"Hz75", 75, 14},
                      TFrameCase{"Hz120", 120, 9}, TFrameCase{"Hz125IsExactlyEight", 125, 8},
                      TFrameCase{"Hz144", 144, 7}, TFrameCase{"Hz240", 240, 5},
                      TFrameCase{"Hz1000", 1000, 1}, TFrameCase{"Hz5000StillOne", 5000, 1},
                      TFrameCase{"OneHz", 1, 1000}, TFrameCase{"UnknownZero", 0, 17},
                      TFrameCase{"BelowOneHz", 0.5, 17}, TFrameCase{"Negative", -60, 17},
                      TFrameCase{"NotANumber", std::nan(""), 17},
                      TFrameCase{"Infinite", HUGE_VAL, 17}),
    RowName);

} // namespace
