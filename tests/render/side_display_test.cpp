// SPDX-License-Identifier: GPL-3.0-or-later
// The help area's pictures, pixel by pixel: the next-piece preview (with the narrow-pit
// placement), the error display's grid and its cells.
#include "model/Daten.h"
#include "model/WireframeOutline.h"
#include "render/Canvas.h"
#include "render/Colour.h"
#include "render/SideDisplay.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The name of a table row, for the test's name.

using SideDisplay::TPreviewPlacement;

// The help area at its design size.
constexpr int PW = 216;
constexpr int PH = 236;
// A colour that no drawing here uses: whatever still shows it was left alone.
constexpr uint32_t Untouched = 0x00123456;

QImage Area(int w = PW, int h = PH) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQRgb(Untouched));
    return image;
}

uint32_t At(const QImage& image, int x, int y) {
    return FromQRgb(image.pixel(x, y));
}

// The documented preview formulas, written out here on their own: position (2, 1, 1),
// k = 5 / (Z + 5), rounding halves to even, then one pixel right and one up.
long double RoundEven(long double v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyintl(v);
}
QPoint RulePixel(const TPunkt3D& v, int breite, int hoehe, int pw = PW, int ph = PH) {
    const long double x = 2 + v.X, y = 1 + v.Y, z = 1 + v.Z;
    const long double k = 5 / (z + 5);
    const long double sy = RoundEven((1 - k * (2 * y / hoehe - 1)) * ((ph - 1) * 0.5L));
    const long double sx = RoundEven((k * (2 * x / breite - 1) + 1) * ((pw - 1) * 0.5L));
    return QPoint(static_cast<int>(sx) + 1, static_cast<int>(sy) - 1);
}

// Black area with white lines between the given end points, drawn with the canvas rule.
QImage LinesPicture(const TPieceShape& shape, const std::vector<QPoint>& pixel) {
    QImage image = Area();
    TCanvas canvas(image);
    canvas.SetBrushColor(ColourBlack);
    canvas.SetPenColor(ColourBlack);
    canvas.Rectangle(0, 0, PW, PH);
    canvas.SetPenColor(ColourWhite);
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i) {
        canvas.MoveTo(pixel[shape.Edges[i].A].x(), pixel[shape.Edges[i].A].y());
        canvas.LineTo(pixel[shape.Edges[i].B].x(), pixel[shape.Edges[i].B].y());
    }
    return image;
}

TPieceShape Shape(int n) {
    TPieceShape shape;
    TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
    return shape;
}

// Five cubes in a row along the width: longer than a 3-wide pit's opening.
TPieceShape RowOfFive() {
    TPieceShape shape;
    shape.CubeHigh = 4;
    for (int i = 0; i < 5; ++i) shape.Cubes[i] = {-1 + 2 * i, -1, -1};
    BuildOutline(shape);
    return shape;
}

struct TBox {
    int Left = 1 << 30, Top = 1 << 30, Right = -(1 << 30), Bottom = -(1 << 30);
};
TBox EndPointBox(const TPieceShape& shape, const TPreviewPlacement& placement, int breite,
                 int hoehe) {
    TBox box;
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i)
        for (int v : {shape.Edges[i].A, shape.Edges[i].B}) {
            const QPoint p =
                SideDisplay::PreviewPixel(shape.Vertices[v], placement, breite, hoehe, PW, PH);
            box.Left = std::min(box.Left, p.x());
            box.Right = std::max(box.Right, p.x());
            box.Top = std::min(box.Top, p.y());
            box.Bottom = std::max(box.Bottom, p.y());
        }
    return box;
}

TEST(PreviewTest, SingleCubeShowsItsNearFaceWhereTheFormulaPutsIt) {
    // (PW - 1) / 2 = 107.5 and (PH - 1) / 2 = 117.5; the near face lies in the opening (k = 1):
    // X 1 and 2 give 43 and 86, Y 0 and 1 give 235 and 188; plus (+1, -1).
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawPreview(canvas, Shape(0), 5, 5);
    for (QPoint corner : {QPoint(44, 187), QPoint(87, 187), QPoint(44, 234), QPoint(87, 234)}) {
        SCOPED_TRACE(testing::Message() << corner.x() << "," << corner.y());
        EXPECT_EQ(At(image, corner.x(), corner.y()), ColourWhite);
    }
    // Between the near face and the far face (k = 5/6: X 1 -> 55) lies black.
    EXPECT_EQ(At(image, 50, 200), ColourBlack);
    EXPECT_EQ(At(image, 0, 0), ColourBlack);
}

class PreviewOfFittingPieceTest : public testing::TestWithParam<int> {};

TEST_P(PreviewOfFittingPieceTest, InASevenBySevenPitDrawsEveryEdgeByTheExactRule) {
    const TPieceShape shape = Shape(GetParam());
    std::vector<QPoint> pixel;
    for (int32_t v = 0; v <= shape.VertexHigh; ++v)
        pixel.push_back(RulePixel(shape.Vertices[v], 7, 7));
    EXPECT_EQ(SideDisplay::PlacePreview(shape, 7, 7, PW, PH), TPreviewPlacement{});

    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawPreview(canvas, shape, 7, 7);
    EXPECT_EQ(image, LinesPicture(shape, pixel));
}

INSTANTIATE_TEST_SUITE_P(EveryShape, PreviewOfFittingPieceTest,
                         testing::Range(0, TDaten::ShapeCount));

struct TWallCase {
    const char* Name;
    int Shape;
    bool RightWall; // else the top wall
    friend void PrintTo(const TWallCase& c, std::ostream* os) { *os << c.Name; }
};

class PreviewAtTheWallTest : public testing::TestWithParam<TWallCase> {};

// Such a piece lies inside the opening, but the rule's pixel right and up would put its line on
// the wall one pixel outside the area: it moves that one pixel back, and every line shows.
TEST_P(PreviewAtTheWallTest, PieceReachingTheWallOfAFiveByFivePitMovesOnePixelBackInside) {
    const TPieceShape shape = Shape(GetParam().Shape);
    const TBox exact = EndPointBox(shape, {}, 5, 5);
    const TPreviewPlacement placement = SideDisplay::PlacePreview(shape, 5, 5, PW, PH);
    if (GetParam().RightWall) {
        ASSERT_EQ(exact.Right, PW);
        EXPECT_EQ(placement, (TPreviewPlacement{1, -1, exact.Top < 0 ? 1 : 0}));
    } else {
        ASSERT_EQ(exact.Top, -1);
        EXPECT_EQ(placement, (TPreviewPlacement{1, exact.Right > PW - 1 ? -1 : 0, 1}));
    }
    std::vector<QPoint> pixel;
    for (int32_t v = 0; v <= shape.VertexHigh; ++v)
        pixel.push_back(RulePixel(shape.Vertices[v], 5, 5) +
                        QPoint(placement.ShiftX, placement.ShiftY));
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawPreview(canvas, shape, 5, 5);
    EXPECT_EQ(image, LinesPicture(shape, pixel));
    const TBox box = EndPointBox(shape, placement, 5, 5);
    EXPECT_GE(box.Left, 0);
    EXPECT_GE(box.Top, 0);
    EXPECT_LE(box.Right, PW - 1);
    EXPECT_LE(box.Bottom, PH - 1);
}

// Every shape in every pit shows all its lines inside the help area.
TEST(PreviewTest, EveryShapeInEveryPitLiesWholeInsideTheArea) {
    for (int32_t breite = 3; breite <= 7; ++breite)
        for (int32_t hoehe = 3; hoehe <= 7; ++hoehe)
            for (int n = 0; n < TDaten::ShapeCount; ++n) {
                SCOPED_TRACE(testing::Message() << breite << "x" << hoehe << " shape " << n);
                const TPieceShape shape = Shape(n);
                const TBox box = EndPointBox(
                    shape, SideDisplay::PlacePreview(shape, breite, hoehe, PW, PH), breite, hoehe);
                EXPECT_GE(box.Left, 0);
                EXPECT_GE(box.Top, 0);
                EXPECT_LE(box.Right, PW - 1);
                EXPECT_LE(box.Bottom, PH - 1);
            }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewAtTheWallTest,
                         testing::Values(TWallCase{"FourWideLReachesTheRightWall", 13, true},
                                         TWallCase{"BarOfFiveReachesTheTopWall", 12, false}),
                         RowName);

TEST(PreviewTest, ShapeWithoutEdgesLeavesTheAreaBlack) {
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawPreview(canvas, TPieceShape{}, 5, 5);
    EXPECT_EQ(image, [] {
        QImage black(PW, PH, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }());
}

struct TNarrowCase {
    const char* Name;
    int Breite, Hoehe;
    TPieceShape Piece;
    friend void PrintTo(const TNarrowCase& c, std::ostream* os) { *os << c.Name; }
};

class NarrowPitPreviewTest : public testing::TestWithParam<TNarrowCase> {};

TEST_P(NarrowPitPreviewTest, PieceThatWouldRunOutIsMovedJustFarEnoughToBeSeenWhole) {
    const TNarrowCase& c = GetParam();
    const TBox exact = EndPointBox(c.Piece, {}, c.Breite, c.Hoehe);
    // Before the rule's pixel right and up, the piece runs out of the opening.
    ASSERT_TRUE(exact.Left - 1 < 0 || exact.Top + 1 < 0 || exact.Right - 1 > PW - 1 ||
                exact.Bottom + 1 > PH - 1)
        << "the piece lies inside the opening";

    const TPreviewPlacement placement =
        SideDisplay::PlacePreview(c.Piece, c.Breite, c.Hoehe, PW, PH);
    const TBox box = EndPointBox(c.Piece, placement, c.Breite, c.Hoehe);
    EXPECT_GE(box.Left, 0);
    EXPECT_GE(box.Top, 0);
    EXPECT_LE(box.Right, PW - 1);
    EXPECT_LE(box.Bottom, PH - 1);
    // No deeper than needed: one layer higher up it would be larger than the area.
    if (placement.Z > 1) {
        TPreviewPlacement higher{placement.Z - 1, 0, 0};
        const TBox larger = EndPointBox(c.Piece, higher, c.Breite, c.Hoehe);
        EXPECT_TRUE(larger.Right - larger.Left + 1 > PW || larger.Bottom - larger.Top + 1 > PH);
    }
    // No further than needed: a shifted piece touches the edge it was pushed away from.
    if (placement.ShiftX < 0) {
        EXPECT_EQ(box.Right, PW - 1);
    }
    if (placement.ShiftX > 0) {
        EXPECT_EQ(box.Left, 0);
    }
    if (placement.ShiftY < 0) {
        EXPECT_EQ(box.Bottom, PH - 1);
    }
    if (placement.ShiftY > 0) {
        EXPECT_EQ(box.Top, 0);
    }

    // And the drawing uses that placement.
    std::vector<QPoint> pixel;
    for (int32_t v = 0; v <= c.Piece.VertexHigh; ++v)
        pixel.push_back(
            SideDisplay::PreviewPixel(c.Piece.Vertices[v], placement, c.Breite, c.Hoehe, PW, PH));
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawPreview(canvas, c.Piece, c.Breite, c.Hoehe);
    EXPECT_EQ(image, LinesPicture(c.Piece, pixel));
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrowPitPreviewTest,
                         testing::Values(TNarrowCase{"TShapeThreeWideInThreeWidePit", 3, 3,
                                                     Shape(5)},
                                         TNarrowCase{"LongLFourWideInFourWidePit", 4, 4, Shape(13)},
                                         TNarrowCase{"RowOfFiveInThreeWidePit", 3, 5, RowOfFive()},
                                         TNarrowCase{"BarOfFiveInThreeHighPit", 7, 3, Shape(12)}),
                         RowName);

TEST(PreviewTest, RowOfFiveInThreeWidePitGoesDeeperBecauseNoShiftCouldShowItWhole) {
    const TPreviewPlacement placement = SideDisplay::PlacePreview(RowOfFive(), 3, 5, PW, PH);
    EXPECT_GT(placement.Z, 1);
}

TEST(PreviewTest, ThreeWidePieceInThreeWidePitIsOnlyShiftedLeft) {
    const TPreviewPlacement placement = SideDisplay::PlacePreview(Shape(5), 3, 3, PW, PH);
    EXPECT_EQ(placement.Z, 1);
    EXPECT_LT(placement.ShiftX, 0);
    EXPECT_EQ(placement.ShiftY, 0);
}

// ---- error display ----

std::set<int> RedColumnsOfRow(const QImage& image, int y) {
    std::set<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (At(image, x, y) == ColourRed) xs.insert(x);
    return xs;
}

std::set<int> RedRowsOfColumn(const QImage& image, int x) {
    std::set<int> ys;
    for (int y = 0; y < image.height(); ++y)
        if (At(image, x, y) == ColourRed) ys.insert(y);
    return ys;
}

TEST(ErrorGridTest, SevenColumnsOnTwoHundredSixteenPixelsPutTheLinesAtTheDocumentedPlaces) {
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawErrorGrid(canvas, 7, 5);
    // Lines at 30, 61, 92, 123, 154, 185 and 216; 216 lies outside, where the frame's right
    // edge (x = 215) stands. Column 0 is left alone.
    EXPECT_EQ(RedColumnsOfRow(image, 100), (std::set<int>{1, 30, 61, 92, 123, 154, 185, 215}));
    EXPECT_EQ(At(image, 0, 100), Untouched);
    // Rows: 236 * i div 5 = 47, 94, 141, 188 and 236 (outside; the frame's bottom is 235).
    EXPECT_EQ(RedRowsOfColumn(image, 45), (std::set<int>{1, 47, 94, 141, 188, 235}));
    EXPECT_EQ(At(image, 45, 0), Untouched);
    // Inside the frame everything else is black.
    EXPECT_EQ(At(image, 45, 100), ColourBlack);
    EXPECT_EQ(At(image, 2, 2), ColourBlack);
}

TEST(ErrorGridTest, VerticalLinesRunFromRowTwoToTheFrame) {
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawErrorGrid(canvas, 7, 5);
    const std::set<int> rows = RedRowsOfColumn(image, 30);
    EXPECT_EQ(*rows.begin(), 1); // the frame's top edge
    for (int y = 2; y <= PH - 2; ++y) EXPECT_TRUE(rows.count(y)) << y;
}

// A pit of depth 12 with three columns of the documented example in row 1.
struct TColumnCase {
    const char* Name;
    std::vector<int> Layers; // occupied layers of column (x, 1)
    int Hole;                // the layer HoleLayer finds
    int Entry;               // DepthColours entry shown, 0 for black
};

const TColumnCase ColumnCases[] = {
    {"OnlyCubeInLayerOneShowsEntryEleven", {1}, 2, 11},
    {"FilledFromLayerFiveToTheFloorIsBlack", {5, 6, 7, 8, 9, 10, 11, 12}, 13, 0},
    {"CubesThreeToFourAndSevenToTwelveShowEntryEight", {3, 4, 7, 8, 9, 10, 11, 12}, 5, 8},
    {"EmptyColumnIsBlack", {}, 13, 0},
};

// Distinct colours, so a wrong entry shows.
std::array<uint32_t, 19> NumberedColours() {
    std::array<uint32_t, 19> colours{};
    for (int i = 0; i < 19; ++i) colours[i] = 0x00101000u + 0x0B0000u * i + 7u * i;
    return colours;
}

TEST(ErrorCellsTest, ColumnsOfTheDepthTwelveExampleShowTheColourOfTheirHole) {
    TPitGrid pit;
    TRandom random(1);
    pit.InitGrid(4, 3, 12, 0, 0, random);
    for (int x = 1; x <= 4; ++x)
        for (int z : ColumnCases[x - 1].Layers) pit.Occupy(x, 1, z);
    const auto colours = NumberedColours();

    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawErrorGrid(canvas, 4, 3);
    SideDisplay::DrawErrorCells(canvas, pit, 4, 3, 12, colours);

    for (int x = 1; x <= 4; ++x) {
        const TColumnCase& c = ColumnCases[x - 1];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SideDisplay::HoleLayer(pit, x, 1, 12), c.Hole);
        const uint32_t expected = c.Entry == 0 ? ColourBlack : colours[c.Entry];
        // Grid cell (x, 1) is the bottom row: from PW (x-1) div 4 + 2 to PW x div 4 - 2 across,
        // PH 2 div 3 + 2 to PH - 2 down.
        const int left = PW * (x - 1) / 4 + 2, right = PW * x / 4 - 2;
        const int top = PH * 2 / 3 + 2, bottom = PH - 2;
        for (QPoint p : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom),
                         QPoint(right, bottom), QPoint((left + right) / 2, (top + bottom) / 2)})
            EXPECT_EQ(At(image, p.x(), p.y()), expected) << p.x() << "," << p.y();
        // Left of the block: the frame in column 1, else one black pixel after the grid line.
        EXPECT_EQ(At(image, left - 1, (top + bottom) / 2), x == 1 ? ColourRed : ColourBlack);
        EXPECT_EQ(At(image, left - 2, (top + bottom) / 2), x == 1 ? Untouched : ColourRed);
        EXPECT_EQ(At(image, (left + right) / 2, top - 1), ColourBlack);
    }
    // The rows above hold empty columns: black.
    EXPECT_EQ(At(image, PW / 8, PH / 6), ColourBlack);
}

TEST(ErrorCellsTest, CellWhoseHoleHasGoneTurnsBlackAgain) {
    TPitGrid pit;
    TRandom random(1);
    pit.InitGrid(3, 3, 12, 0, 0, random);
    pit.Occupy(2, 2, 1);
    const auto colours = NumberedColours();
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::DrawErrorGrid(canvas, 3, 3);
    SideDisplay::DrawErrorCells(canvas, pit, 3, 3, 12, colours);
    const QPoint centre(PW * 3 / 6, PH * 3 / 6);
    EXPECT_EQ(At(image, centre.x(), centre.y()), colours[11]);

    for (int z = 2; z <= 12; ++z) pit.Occupy(2, 2, z);
    SideDisplay::DrawErrorCells(canvas, pit, 3, 3, 12, colours);
    EXPECT_EQ(At(image, centre.x(), centre.y()), ColourBlack);
}

TEST(HelpAreaTest, ClearingBlackensEveryPixel) {
    QImage image = Area();
    TCanvas canvas(image);
    SideDisplay::ClearArea(canvas);
    QImage black(PW, PH, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(image, black);
}

} // namespace
