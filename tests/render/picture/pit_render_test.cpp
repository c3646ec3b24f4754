// SPDX-License-Identifier: GPL-3.0-or-later
// The rendered pit: ground, gradient, layer outlines, wall and floor lines, and settled cubes.
#include "RenderTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The red lines an empty pit must show: every layer's outline but the floor's, and the
// polylines down one wall, across the floor and up the opposite wall.
template <class TRig> TPixelSet ExpectedRedLines(const TRig& rig) {
    const int32_t b = rig.Settings.Breite, h = rig.Settings.Hoehe, t = rig.Settings.Tiefe;
    const int32_t w = rig.Pit.Picture.width(), ht = rig.Pit.Picture.height();
    TPixelSet set;
    for (int32_t z = 0; z < t; ++z)
        AddOutlinePixels(set, rig.X(0, 0, z), rig.Y(0, 0, z), rig.X(b, h, z), rig.Y(b, h, z), w,
                         ht);
    const auto polyline = [&](const std::vector<TPunkt3D>& points) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const TPunkt3D& p = points[i];
            const TPunkt3D& q = points[i + 1];
            AddLinePixels(set, rig.X(p.X, p.Y, p.Z), rig.Y(p.X, p.Y, p.Z), rig.X(q.X, q.Y, q.Z),
                          rig.Y(q.X, q.Y, q.Z), w, ht);
        }
    };
    for (int32_t x = 0; x <= b; ++x)
        polyline({Punkt3D(x, 0, 0), Punkt3D(x, 0, t), Punkt3D(x, h, t), Punkt3D(x, h, 0)});
    for (int32_t y = 0; y <= h; ++y)
        polyline({Punkt3D(0, y, 0), Punkt3D(0, y, t), Punkt3D(b, y, t), Punkt3D(b, y, 0)});
    return set;
}

struct TEmptyPitCase {
    std::string Name;
    int32_t Breite, Hoehe, Tiefe, Width, Height;
    bool Gradient;
    friend void PrintTo(const TEmptyPitCase& c, std::ostream* os) { *os << c.Name; }
};

class EmptyPit : public ::testing::TestWithParam<TEmptyPitCase> {};

TEST_P(EmptyPit, ShowsExactlyTheLayerOutlinesAndWallLinesOverItsGround) {
    const TEmptyPitCase& c = GetParam();
    TPitRig<> rig(c.Breite, c.Hoehe, c.Tiefe, c.Width, c.Height, c.Gradient);
    const QImage& picture = rig.Pit.Picture;
    ASSERT_EQ(picture.size(), QSize(c.Width, c.Height));
    const TPixelSet red = ExpectedRedLines(rig);
    const std::vector<uint32_t> ground =
        c.Gradient ? ExpectedGradient(c.Width, c.Height)
                   : std::vector<uint32_t>(static_cast<size_t>(c.Width) * c.Height, 0);
    for (int32_t y = 0; y < c.Height; ++y)
        for (int32_t x = 0; x < c.Width; ++x) {
            const uint32_t expected =
                red.count({x, y}) ? ColourRed : ground[static_cast<size_t>(y) * c.Width + x];
            ASSERT_EQ(PixelAt(picture, x, y), expected) << "pixel " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Views, EmptyPit,
    ::testing::Values(TEmptyPitCase{"Square5x5x12", 5, 5, 12, 400, 400, false},
                      TEmptyPitCase{"Wide7x3x18", 7, 3, 18, 546, 234, false},
                      TEmptyPitCase{"Tall3x7x6", 3, 7, 6, 171, 400, false},
                      TEmptyPitCase{"WideWithGradient", 5, 4, 8, 120, 80, true},
                      TEmptyPitCase{"TallWithGradient", 4, 5, 8, 80, 121, true},
                      TEmptyPitCase{"SquareWithGradient", 5, 5, 12, 64, 64, true}),
    RowName);

TEST(Gradient, RunsFromBrightBlueAtTheBorderToBlackInTheMiddle) {
    // Wide 120 x 80: the ring one pixel in is the last step (u = v = 1), t = round(2/120 * 255)
    // = 4; the middle row's centre is reached when u = 60, t = 255.
    TPitRig<> wide(5, 4, 8, 120, 80, true);
    // (Taken from v and H it would be round(2/80 * 255) = 6.)
    EXPECT_EQ(PixelAt(wide.Pit.Picture, 1, 5), 0x00FB0000u);
    EXPECT_EQ(PixelAt(wide.Pit.Picture, 119, 40), 0x00000000u); // the border stays black
    // A tall view takes its steps from v and H: 80 x 121, ring one in: round(2/121 * 255) = 4
    // (from u and W it would be 6).
    TPitRig<> tall(4, 5, 8, 80, 121, true);
    EXPECT_EQ(PixelAt(tall.Pit.Picture, 5, 1), 0x00FB0000u);
}

// The gradient is drawn once per size and kept: after every resize the ground is the gradient
// of the new size, in odd sizes too, and back at an earlier size it is that size's again.
TEST(Gradient, AfterEveryResizeIsTheGradientOfTheNewSize) {
    TPitRig<> rig(5, 4, 8, 120, 80, true);
    for (const QSize size : {QSize(301, 211), QSize(97, 333), QSize(120, 80), QSize(17, 16)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        rig.Size = size; // the projection keeps the old size
        rig.Render();
        const QImage& picture = rig.Pit.Picture;
        ASSERT_EQ(picture.size(), size);
        const std::vector<uint32_t> ground = ExpectedGradient(size.width(), size.height());
        int groundPixels = 0;
        for (int32_t y = 0; y < size.height(); ++y)
            for (int32_t x = 0; x < size.width(); ++x) {
                const uint32_t pixel = PixelAt(picture, x, y);
                if (pixel == ColourRed) continue; // the pit's lines
                ++groundPixels;
                ASSERT_EQ(pixel, ground[static_cast<size_t>(y) * size.width() + x])
                    << "pixel " << x << "," << y;
            }
        EXPECT_GT(groundPixels, size.width() * size.height() / 2);
    }
}

struct TCubeColourCase {
    std::string Name;
    int32_t Z;
    int32_t Entry;
    friend void PrintTo(const TCubeColourCase& c, std::ostream* os) { *os << c.Name; }
};

class CubeColour : public ::testing::TestWithParam<TCubeColourCase> {};

TEST_P(CubeColour, FollowsTheDepthCountedFromTheFloor) {
    const TCubeColourCase& c = GetParam();
    TPitRig<> rig(5, 5, 12, 400, 400);
    rig.Grid.Occupy(1, 1, c.Z);
    rig.Render();
    // The middle of the near face in the plane Z = z - 1.
    const int32_t x = (rig.X(0, 0, c.Z - 1) + rig.X(1, 1, c.Z - 1)) / 2;
    const int32_t y = (rig.Y(0, 0, c.Z - 1) + rig.Y(1, 1, c.Z - 1)) / 2;
    EXPECT_EQ(PixelAt(rig.Pit.Picture, x, y), rig.Settings.DepthColours[c.Entry]);
    // Its outline is black.
    EXPECT_EQ(PixelAt(rig.Pit.Picture, rig.X(0, 0, c.Z - 1), y), ColourBlack);
}

INSTANTIATE_TEST_SUITE_P(Depths, CubeColour,
                         ::testing::Values(TCubeColourCase{"FloorCubeTakesEntry1", 12, 1},
                                           TCubeColourCase{"Layer1TakesEntry12", 1, 12},
                                           TCubeColourCase{"Layer5TakesEntry8", 5, 8}),
                         RowName);

TEST(CubeColour, ComesFromTheViewsOwnTable) {
    TPitRig<> rig(5, 5, 12, 400, 400);
    rig.Settings.DepthColours[3] = 0x00123456;
    rig.Grid.Occupy(5, 5, 10);
    rig.Render();
    const int32_t x = (rig.X(4, 4, 9) + rig.X(5, 5, 9)) / 2;
    const int32_t y = (rig.Y(4, 4, 9) + rig.Y(5, 5, 9)) / 2;
    EXPECT_EQ(PixelAt(rig.Pit.Picture, x, y), 0x00123456u);
    EXPECT_EQ(DefaultDepthColours[1], 0x00FF00FFu);
    EXPECT_EQ(DefaultDepthColours[7], 0x00FF0000u);
    EXPECT_EQ(DefaultDepthColours[13], 0x0000FF00u);
    EXPECT_EQ(DefaultDepthColours[17], 0x000000FFu);
}

// Records which side faces each cube gets.
class TProbedPit : public TPitRenderer {
public:
    using TPitRenderer::TPitRenderer;
    std::set<int32_t> Faces;

protected:
    void DrawFace(TCanvas& canvas, int32_t face, const std::array<QPoint, 4>& corners) override {
        Faces.insert(face);
        TPitRenderer::DrawFace(canvas, face, corners);
    }
};

struct TFaceCase {
    std::string Name;
    int32_t Breite, Hoehe, X, Y;
    std::set<int32_t> Faces;
    friend void PrintTo(const TFaceCase& c, std::ostream* os) { *os << c.Name; }
};

class SideFaces : public ::testing::TestWithParam<TFaceCase> {};

TEST_P(SideFaces, AreTheOnesTurnedTowardsThePitsAxis) {
    const TFaceCase& c = GetParam();
    TPitRig<TProbedPit> rig(c.Breite, c.Hoehe, 6, 300, 300);
    rig.Pit.Faces.clear();
    rig.Pit.DrawCube(c.X, c.Y, 3);
    EXPECT_EQ(rig.Pit.Faces, c.Faces);
}

INSTANTIATE_TEST_SUITE_P(
    OddAndEvenPits, SideFaces,
    ::testing::Values(TFaceCase{"Width5MiddleColumnLowRow", 5, 5, 3, 1, {1}},
                      TFaceCase{"Width5MiddleColumnHighRow", 5, 5, 3, 5, {3}},
                      TFaceCase{"Width5LeftColumn", 5, 5, 2, 4, {2, 3}},
                      TFaceCase{"Width5RightColumn", 5, 5, 4, 4, {3, 4}},
                      TFaceCase{"Width6ColumnLeftOfAxis", 6, 5, 3, 1, {1, 2}},
                      TFaceCase{"Width6ColumnRightOfAxis", 6, 5, 4, 1, {1, 4}},
                      TFaceCase{"Width6OuterRight", 6, 5, 6, 5, {3, 4}},
                      TFaceCase{"Height5MiddleRowStillDrawsItsUpperSide", 5, 5, 1, 3, {1, 2}},
                      TFaceCase{"Height5Row4", 5, 5, 1, 4, {2, 3}},
                      TFaceCase{"Height5Row5", 5, 5, 5, 5, {3, 4}},
                      TFaceCase{"Height6Row4", 5, 6, 1, 4, {1, 2}},
                      TFaceCase{"Height6Row5", 5, 6, 1, 5, {2, 3}},
                      TFaceCase{"Height6Row6", 5, 6, 5, 6, {3, 4}}),
    RowName);

TEST(CellQuadrant, ComparesColumnsWithHalfPlusOneAndRowsWithHalfPlusTwo) {
    TPitRig<> rig(5, 6, 6, 100, 100);
    EXPECT_EQ(rig.Pit.CellQuadrant(2, 4), 2);
    EXPECT_EQ(rig.Pit.CellQuadrant(2, 5), 1);
    EXPECT_EQ(rig.Pit.CellQuadrant(3, 4), 4);
    EXPECT_EQ(rig.Pit.CellQuadrant(3, 5), 3);
}

// Where a side face, if drawn, shows beside the near face of a cube in layer 1 of a 6-deep pit.
enum class Side { Right, Left, Above, Below };

struct TVisibleFaceCase {
    std::string Name;
    int32_t Breite, Hoehe, X, Y;
    Side Where;
    bool OnAxis = false; // the face lies in a plane through the eye: a line in the pen
    friend void PrintTo(const TVisibleFaceCase& c, std::ostream* os) { *os << c.Name; }
};

class VisibleFace : public ::testing::TestWithParam<TVisibleFaceCase> {};

TEST_P(VisibleFace, ShowsTheCubesColourBesideItsNearFace) {
    const TVisibleFaceCase& c = GetParam();
    TPitRig<> rig(c.Breite, c.Hoehe, 6, 600, 600);
    const QImage empty = rig.Pit.Picture.copy();
    rig.Grid.Occupy(c.X, c.Y, 1);
    rig.Render();
    const uint32_t colour = rig.Settings.DepthColours[6];
    // Near face at depth 0, far face at depth 1: the face lies between the two.
    const int32_t nearL = rig.X(c.X - 1, 0, 0), nearR = rig.X(c.X, 0, 0);
    const int32_t farL = rig.X(c.X - 1, 0, 1), farR = rig.X(c.X, 0, 1);
    const int32_t nearT = rig.Y(0, c.Y, 0), nearB = rig.Y(0, c.Y - 1, 0);
    const int32_t farT = rig.Y(0, c.Y, 1), farB = rig.Y(0, c.Y - 1, 1);
    int32_t x = 0, y = 0;
    switch (c.Where) {
    case Side::Right: x = (nearR + farR) / 2, y = (nearT + nearB + farT + farB) / 4; break;
    case Side::Left: x = (nearL + farL) / 2, y = (nearT + nearB + farT + farB) / 4; break;
    case Side::Above: x = (nearL + nearR + farL + farR) / 4, y = (nearT + farT) / 2; break;
    case Side::Below: x = (nearL + nearR + farL + farR) / 4, y = (nearB + farB) / 2; break;
    }
    if (c.OnAxis) {
        // The near face leaves out its right column, where the wall line on the axis runs;
        // only the flat side face covers it, with its black outline.
        ASSERT_EQ(nearR, farR);
        EXPECT_EQ(PixelAt(empty, x, y), ColourRed);
        EXPECT_EQ(PixelAt(rig.Pit.Picture, x, y), ColourBlack);
    } else {
        EXPECT_NE(PixelAt(empty, x, y), colour);
        EXPECT_EQ(PixelAt(rig.Pit.Picture, x, y), colour) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OuterColumnsAndRows, VisibleFace,
    ::testing::Values(TVisibleFaceCase{"Width5Column1ShowsItsRightSide", 5, 5, 1, 3, Side::Right},
                      TVisibleFaceCase{"Width5Column2ShowsItsRightSide", 5, 5, 2, 3, Side::Right},
                      TVisibleFaceCase{"Width5Column4ShowsItsLeftSide", 5, 5, 4, 3, Side::Left},
                      TVisibleFaceCase{"Width5Column5ShowsItsLeftSide", 5, 5, 5, 3, Side::Left},
                      TVisibleFaceCase{"Width6Column1ShowsItsRightSide", 6, 5, 1, 3, Side::Right},
                      TVisibleFaceCase{"Width6Column3DrawsItsRightSideOnTheAxis", 6, 5, 3, 3,
                                       Side::Right, true},
                      TVisibleFaceCase{"Width6Column6ShowsItsLeftSide", 6, 5, 6, 3, Side::Left},
                      TVisibleFaceCase{"Height5Row1ShowsItsUpperSide", 5, 5, 1, 1, Side::Above},
                      TVisibleFaceCase{"Height5Row2ShowsItsUpperSide", 5, 5, 3, 2, Side::Above},
                      TVisibleFaceCase{"Height5Row4ShowsItsLowerSide", 5, 5, 3, 4, Side::Below},
                      TVisibleFaceCase{"Height5Row5ShowsItsLowerSide", 5, 5, 2, 5, Side::Below},
                      TVisibleFaceCase{"Height6Row2ShowsItsUpperSide", 5, 6, 3, 2, Side::Above},
                      TVisibleFaceCase{"Height6Row5ShowsItsLowerSide", 5, 6, 3, 5, Side::Below},
                      TVisibleFaceCase{"Height6Row6ShowsItsLowerSide", 5, 6, 4, 6, Side::Below}),
    RowName);

TEST(Render, DrawsNearerCubesOverFartherOnesAndTheLayersAboveOverTheFloor) {
    // Two cubes in one column: the upper layer's near face covers the one below entirely.
    TPitRig<> rig(5, 5, 12, 400, 400);
    rig.Grid.Occupy(2, 2, 12);
    rig.Grid.Occupy(2, 2, 11);
    rig.Render();
    const int32_t x = (rig.X(1, 1, 10) + rig.X(2, 2, 10)) / 2;
    const int32_t y = (rig.Y(1, 1, 10) + rig.Y(2, 2, 10)) / 2;
    EXPECT_EQ(PixelAt(rig.Pit.Picture, x, y), rig.Settings.DepthColours[2]);
    // In one layer the cube nearer the axis comes later: cube (1,1)'s right side, with its
    // black far edge on the column X(1, _, 1), lies under cube (2,1)'s near face.
    TPitRig<> row(5, 5, 12, 400, 400);
    row.Grid.Occupy(1, 1, 1);
    row.Grid.Occupy(2, 1, 1);
    row.Render();
    const int32_t px = row.X(1, 0, 1);
    const int32_t py = (row.Y(0, 0, 0) + row.Y(0, 1, 0)) / 2;
    ASSERT_GT(px, row.X(1, 0, 0));
    ASSERT_LT(px, row.X(2, 0, 0) - 1);
    EXPECT_EQ(PixelAt(row.Pit.Picture, px, py), row.Settings.DepthColours[12]);
    // Across passes: cube (2,1) of the first pass has its right side's far edge on the column
    // X(2, _, 1), inside the near face of the middle column's cube (3,1) of the second pass.
    TPitRig<> passes(5, 5, 12, 400, 400);
    passes.Grid.Occupy(2, 1, 1);
    passes.Grid.Occupy(3, 1, 1);
    passes.Render();
    const int32_t qx = passes.X(2, 0, 1);
    ASSERT_GT(qx, passes.X(2, 0, 0));
    ASSERT_LT(qx, passes.X(3, 0, 0) - 1);
    EXPECT_EQ(PixelAt(passes.Pit.Picture, qx, py), passes.Settings.DepthColours[12]);
}

} // namespace
