// The falling piece's wireframe over the pit picture, and turns with and without animation.
#include "RenderTestSupport.h"
#include "model/Stein.h"
#include "render/SteinView.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Keeps the piece's vertices at every draw.
class TRecordingView : public TSteinView {
public:
    // One copy of the vertices per draw, in drawing order. Since the array is copied, a later turn
    // of the piece does not change the earlier entries.
    std::vector<std::array<TPunkt3D, 24>> Drawn;
    // Records before handing on to the real view, so a test can check the vertices by number and
    // the same draw by its pixels.
    void Draw(const TStein& piece) override {
        Drawn.push_back(piece.Shape.Vertices);
        TSteinView::Draw(piece);
    }
};

// View and Piece hold pointers to their neighbours in this struct, so a copied rig would still
// point into the one it was copied from. Use it where it was built. Rig is declared first and
// therefore destroyed last, after the two that point into it.
struct TPieceRig {
    TPitRig<> Rig{5, 5, 12, 400, 400};
    TRecordingView View;
    TStein Piece;

    TPieceRig() {
        View.Pit = &Rig.Pit;
        View.Projektion = &Rig.Projektion;
        View.Settings = &Rig.Settings;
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
    r.Rig.Pit.Render();
    const QImage before = r.Rig.Pit.Picture.copy();
    r.Piece.Draw();
    EXPECT_EQ(r.Rig.Pit.Picture, before);
    const TPixelSet edges = r.EdgePixels();
    // Guards the comparison below: with an empty edge set it would pass on a screen where no piece
    // was drawn at all.
    EXPECT_GT(edges.size(), 100u);
    ExpectPieceOverPicture(r.Rig.Pit.Screen, before, edges, ColourWhite);
}

TEST(PieceDraw, ErasesTheFormerWireframeAndFollowsTheCurrentPicture) {
    TPieceRig r;
    r.Piece.Draw();
    // The first draw left lines at X 2, Z 3. The edges expected below are reckoned from X 3, Z 6,
    // so any old line pixel that remains off them counts as a mismatch.
    r.Piece.X = 3;
    r.Piece.Z = 6;
    r.Rig.Grid.Occupy(1, 1, 12);
    r.Rig.Pit.Render(); // a new picture after the piece was drawn
    r.Piece.Draw();
    ExpectPieceOverPicture(r.Rig.Pit.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

TEST(PieceDraw, UsesThePiecesPenColour) {
    TPieceRig r;
    r.Piece.PenColor = PenLanded;
    r.Piece.Draw();
    // The colour is written out as a number rather than through PenLanded, so a changed pen colour
    // fails here too.
    ExpectPieceOverPicture(r.Rig.Pit.Screen, r.Rig.Pit.Picture, r.EdgePixels(), 0x001660F8);
}

TEST(PieceDraw, ClipsEdgesThatLeaveTheView) {
    TPieceRig r;
    // Half a turn about x puts vertices in front of the opening; the lines run off the view.
    r.Piece.Z = 0;
    r.Piece.Y = 4;
    TProjektion::Rotate(r.Piece.Shape, 0, -HalfPi);
    // The extra turn about z makes the lines slanted, so clipping is not tried on level and
    // upright lines alone.
    TProjektion::Rotate(r.Piece.Shape, 2, 0.3L);
    r.Piece.Draw();
    ExpectPieceOverPicture(r.Rig.Pit.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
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

TEST(ShowTurn, AnimatedDrawsThreeStepsAtThirtySixtyAndNinetyDegrees) {
    TPieceRig r;
    r.Rig.Settings.Animation = true;
    // Taken before the turn, because ShowTurn changes the piece's own vertices.
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(2, HalfPi);
    // An assertion and not an expectation, since the lines below index entries 0 to 2.
    ASSERT_EQ(r.View.Drawn.size(), 3u);
    EXPECT_EQ(r.View.DrawCount, 3);
    const long double degree = HalfPi / 90;
    ExpectVertices(r.View.Drawn[0], start, 30 * degree);
    ExpectVertices(r.View.Drawn[1], start, 60 * degree);
    ExpectVertices(r.View.Drawn[2], start, 90 * degree);
    // Each step is the angle times the extended value nearest to one third.
    TPieceShape stepped = start;
    TProjektion::Rotate(stepped, 2, HalfPi * (1.0L / 3.0L));
    for (int i = 0; i <= start.VertexHigh; ++i) {
        // Compared exactly: where long double is wider than double, a third rounded to double is
        // off by less than 1e-16, which the 1e-12 tolerance above would let through.
        EXPECT_EQ(r.View.Drawn[0][i].X, stepped.Vertices[i].X);
        EXPECT_EQ(r.View.Drawn[0][i].Y, stepped.Vertices[i].Y);
    }
    // The last step is on the screen.
    ExpectPieceOverPicture(r.Rig.Pit.Screen, r.Rig.Pit.Picture, r.EdgePixels(), ColourWhite);
}

TEST(ShowTurn, WithoutAnimationTurnsOnceAndDrawsOnce) {
    TPieceRig r;
    r.Rig.Settings.Animation = false;
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(2, -HalfPi);
    ASSERT_EQ(r.View.Drawn.size(), 1u);
    // The one recorded draw must already show the full turn, and the negative angle also checks
    // its direction.
    ExpectVertices(r.View.Drawn[0], start, -HalfPi);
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

// Unlike ExpectVertices this compares all 24 slots, and exactly, so even a rounding error from a
// needless rotation would fail.
TEST_P(ShowTurnRedraw, LeavesTheVerticesAsTheyAre) {
    const TRedrawCase& c = GetParam();
    TPieceRig r;
    r.Rig.Settings.Animation = c.Animation;
    const TPieceShape start = r.Piece.Shape;
    r.Piece.ShowTurn(c.Axis, c.Angle);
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
    EXPECT_EQ(r.View.DrawCount, 1);
    // Settle draws with the landed pen but must put the white one back, or the next falling piece
    // would be drawn in the landed colour.
    EXPECT_EQ(r.Piece.PenColor, PenWhite);
    // The unit cube at position (2, 1, 3) fills cell (3, 2, 4): the cell numbers are one higher
    // than the position on each axis.
    EXPECT_TRUE(r.Rig.Grid.Cells(3, 2, 4));
    // The picture was not re-rendered yet: the screen is the old picture with red edges.
    ExpectPieceOverPicture(r.Rig.Pit.Screen, r.Rig.Pit.Picture, r.EdgePixels(), 0x001660F8);
}

} // namespace
