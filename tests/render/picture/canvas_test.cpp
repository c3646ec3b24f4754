// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing rules of the canvas, pixel by pixel on small pictures.
#include "RenderTestSupport.h"
#include "render/Canvas.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Draws on small pictures filled with a ground colour, then compares each pixel with sets of
// expected coordinates, so that a stray pixel fails just as a missing one does. The canvas paints
// straight into the image it was made with, and the checks read that image back. Expected sets are
// written by hand, built by small loops, or come from AddLinePixels, which reckons a line without
// using the canvas.
constexpr uint32_t Ground = 0x00123456;
constexpr uint32_t Pen = 0x0000FF00;
// Blue, as the highest of the three colour bytes is blue here. A canvas that left out the
// conversion would paint red, while the green of the pen looks the same in either byte order.
constexpr uint32_t Brush = 0x00FF0000;

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ToQRgb(Ground));
    return image;
}

// Every pixel: in `pen` the pen colour, in `brush` the brush colour, else the ground.
void ExpectPixels(const QImage& image, const TPixelSet& pen, const TPixelSet& brush = {}) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The pen is looked up first, so a coordinate in both sets counts as outline.
            const uint32_t expected = pen.count({x, y})     ? Pen
                                      : brush.count({x, y}) ? Brush
                                                            : Ground;
            // Stops at the first wrong pixel instead of reporting hundreds, but leaves this
            // function only: the calling test goes on.
            ASSERT_EQ(PixelAt(image, x, y), expected) << "pixel " << x << "," << y;
        }
}

TEST(Colour, ConvertsBlueInTheHighByteToTheToolkitsPixels) {
    EXPECT_EQ(ToQRgb(0x000000FF), qRgb(255, 0, 0));
    EXPECT_EQ(ToQRgb(0x0000FF00), qRgb(0, 255, 0));
    EXPECT_EQ(ToQRgb(0x00FF0000), qRgb(0, 0, 255));
    EXPECT_EQ(ToQRgb(0x001660F8), qRgb(248, 96, 22));
    // qRgb sets the alpha byte to 255 and the result here has 0 in its place. PixelAt relies on
    // this when its values are compared with plain colours.
    EXPECT_EQ(FromQRgb(qRgb(248, 96, 22)), 0x001660F8u);
    EXPECT_EQ(FromQRgb(ToQRgb(0x00ABCDEF)), 0x00ABCDEFu);
}

struct TLineCase {
    std::string Name;
    QPoint From, To;
    std::vector<QPoint> Pixels; // worked out by hand
    friend void PrintTo(const TLineCase& c, std::ostream* os) { *os << c.Name; }
};

class LineTo : public ::testing::TestWithParam<TLineCase> {};

TEST_P(LineTo, DrawsEveryPixelButTheEnd) {
    const TLineCase& c = GetParam();
    QImage image = Blank(8, 8);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.MoveTo(c.From.x(), c.From.y());
    canvas.LineTo(c.To.x(), c.To.y());
    TPixelSet expected;
    for (const QPoint& p : c.Pixels) expected.insert({p.x(), p.y()});
    ExpectPixels(image, expected);
}

// The half rule also holds backwards: SteepBackwards goes from x = 2 by half a pixel a row, so at
// y = 3 the exact 1.5 becomes 1, away from the start. In the line to (6, 1) the exact y at x = 3
// is 0.5 and becomes 1.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, LineTo,
    ::testing::Values(
        TLineCase{"Rightwards", {1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}}},
        TLineCase{"Leftwards", {4, 1}, {1, 1}, {{4, 1}, {3, 1}, {2, 1}}},
        TLineCase{"Downwards", {2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        TLineCase{"Upwards", {2, 5}, {2, 2}, {{2, 5}, {2, 4}, {2, 3}}},
        TLineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        TLineCase{"AntiDiagonal", {5, 1}, {2, 4}, {{5, 1}, {4, 2}, {3, 3}}},
        // y = x / 2: the half at x = 1 rounds away from the start.
        TLineCase{"ShallowHalvesAwayFromStart", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        TLineCase{"SteepBackwards", {2, 4}, {0, 0}, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        TLineCase{
            "ShallowNoHalves", {0, 0}, {6, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
        TLineCase{"ZeroLengthDrawsNothing", {3, 3}, {3, 3}, {}},
        TLineCase{"SinglePixel", {3, 3}, {4, 3}, {{3, 3}}},
        TLineCase{"ClippedAtTheEdges",
                  {-2, -2},
                  {10, 10},
                  {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        TLineCase{"EntirelyOutside", {-5, 2}, {-1, 6}, {}}),
    RowName);

TEST(LineToOnPicture, MovesThePenSoThatTheNextLineStartsAtTheEndOfThisOne) {
    QImage image = Blank(8, 8);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1);
    // Draws (4, 1), the end that the first line left out, so joined lines have no gap and paint no
    // corner twice.
    canvas.LineTo(4, 4);
    ExpectPixels(image, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}});
}

TEST(LineToOnPicture, FollowsTheRoundingRuleForLongLinesInEveryDirection) {
    // Each point is paired with each, itself included, which gives both directions and lines of no
    // length; the last two points lie outside the picture. Direction matters because halves round
    // away from the start: (0, 0) to (4, 2) covers (1, 1), the way back covers (1, 0).
    const QPoint ends[] = {{0, 0}, {19, 3}, {3, 19}, {19, 19}, {0, 17}, {11, 0}, {-4, 9}, {25, 14}};
    for (const QPoint& a : ends)
        for (const QPoint& b : ends) {
            SCOPED_TRACE(::testing::Message()
                         << a.x() << "," << a.y() << " -> " << b.x() << "," << b.y());
            QImage image = Blank(20, 20);
            TCanvas canvas(image);
            canvas.SetPenColor(Pen);
            canvas.MoveTo(a.x(), a.y());
            canvas.LineTo(b.x(), b.y());
            TPixelSet expected;
            AddLinePixels(expected, a.x(), a.y(), b.x(), b.y(), 20, 20);
            ExpectPixels(image, expected);
        }
}

TEST(LineToOnPicture, ClipsAHugeLineWithoutWalkingIt) {
    QImage image = Blank(6, 4);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    // The ends are 4000000000 apart, more than 32 signed bits hold, so the canvas has to reckon in
    // a wider type. The expected pixels are listed directly, as AddLinePixels would overflow and
    // walk the whole length.
    canvas.MoveTo(-2000000000, 2);
    canvas.LineTo(2000000000, 2);
    canvas.MoveTo(-2000000000, -2000000000);
    canvas.LineTo(2000000000, 2000000000);
    TPixelSet expected;
    for (int x = 0; x < 6; ++x) expected.insert({x, 2});
    for (int i = 0; i < 4; ++i) expected.insert({i, i});
    ExpectPixels(image, expected);
}

struct TRectCase {
    std::string Name;
    int X1, Y1, X2, Y2;
    friend void PrintTo(const TRectCase& c, std::ostream* os) { *os << c.Name; }
};

class RectangleCorners : public ::testing::TestWithParam<TRectCase> {};

// The box x 1..4, y 1..3, whichever corners are given.
TEST_P(RectangleCorners, OutlineTheSameBoxAndFillItsInside) {
    const TRectCase& c = GetParam();
    TPixelSet outline, inside;
    // The conditional yields one of the two sets itself, not a copy, so insert reaches it. Of the
    // 12 pixels only (2, 2) and (3, 2) are inside.
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x)
            (x == 1 || x == 4 || y == 1 || y == 3 ? outline : inside).insert({x, y});
    {
        QImage image = Blank(7, 6);
        TCanvas canvas(image);
        canvas.SetPenColor(Pen);
        canvas.SetBrushColor(Brush);
        canvas.Rectangle(c.X1, c.Y1, c.X2, c.Y2);
        ExpectPixels(image, outline, inside);
    }
    {
        QImage image = Blank(7, 6);
        TCanvas canvas(image);
        canvas.SetPenColor(Pen);
        canvas.SetBrushClear();
        canvas.Rectangle(c.X1, c.Y1, c.X2, c.Y2);
        ExpectPixels(image, outline);
    }
    {
        QImage image = Blank(7, 6);
        TCanvas canvas(image);
        canvas.SetBrushColor(Brush);
        // No pen is set, as FillRect has no border: the pixels that Rectangle gives to the outline
        // take the brush here.
        canvas.FillRect(c.X1, c.Y1, c.X2, c.Y2);
        TPixelSet all = outline;
        all.insert(inside.begin(), inside.end());
        ExpectPixels(image, {}, all);
    }
}

// The larger coordinate of each direction is the one left out, wherever it is given: 5 and 4 end
// the box at x = 4 and y = 3 in each row of the table.
INSTANTIATE_TEST_SUITE_P(EitherOrder, RectangleCorners,
                         ::testing::Values(TRectCase{"TopLeftFirst", 1, 1, 5, 4},
                                           TRectCase{"BottomRightFirst", 5, 4, 1, 1},
                                           TRectCase{"TopRightFirst", 5, 1, 1, 4},
                                           TRectCase{"BottomLeftFirst", 1, 4, 5, 1}),
                         RowName);

TEST(Rectangle, OfNoWidthOrHeightDrawsNothing) {
    QImage image = Blank(5, 5);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    // From x = 2 to x = 2 is an empty box, not a line one pixel wide, because the larger
    // coordinate is excluded.
    canvas.Rectangle(2, 1, 2, 4);
    canvas.Rectangle(1, 3, 4, 3);
    canvas.FillRect(1, 1, 1, 4);
    ExpectPixels(image, {});
}

TEST(Rectangle, OfOnePixelIsThatPixelInThePen) {
    QImage image = Blank(5, 5);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    // The corners are swapped: x 2..2 and y 1..1 remain. A box this small is all border, so the
    // brush never shows.
    canvas.Rectangle(3, 2, 2, 1);
    ExpectPixels(image, {{2, 1}});
}

TEST(Rectangle, ReachingOverTheEdgesIsClipped) {
    QImage image = Blank(5, 5);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    canvas.Rectangle(-3, 2, 9, 12); // box x -3..8, y 2..11: only its top row and inside show
    TPixelSet pen, brush;
    for (int x = 0; x < 5; ++x) {
        pen.insert({x, 2});
        // The sides at x = -3 and x = 8 and the bottom at y = 11 stay outside; clipping must not
        // move the border to the picture's edge.
        for (int y = 3; y < 5; ++y) brush.insert({x, y});
    }
    ExpectPixels(image, pen, brush);
}

TEST(FillRect, WithTheClearBrushDrawsNothing) {
    QImage image = Blank(5, 5);
    TCanvas canvas(image);
    canvas.SetBrushColor(Brush);
    // Clearing comes after a colour was set, so the test fails if the old colour stays in force.
    canvas.SetBrushClear();
    canvas.FillRect(0, 0, 5, 5);
    ExpectPixels(image, {});
}

TEST(Polygon, OutlinesInThePenAndFillsTheInsideWithTheBrush) {
    QImage image = Blank(8, 8);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    canvas.MoveTo(7, 7);
    // Unlike the far corner of Rectangle, the vertices belong to the shape: corners at 1 and 5
    // cover five pixels a side, not four.
    const QPoint square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    canvas.Polygon(square);
    TPixelSet pen, brush;
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x)
            (x == 1 || x == 5 || y == 1 || y == 5 ? pen : brush).insert({x, y});
    ExpectPixels(image, pen, brush);
    // The pen stayed where it was: a line from it starts at (7, 7).
    canvas.LineTo(7, 5);
    pen.insert({7, 7});
    pen.insert({7, 6});
    ExpectPixels(image, pen, brush);
}

TEST(Polygon, FillsATriangleBetweenItsEdges) {
    QImage image = Blank(10, 10);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    const QPoint triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    canvas.Polygon(triangle);
    TPixelSet pen, brush;
    AddLinePixels(pen, 0, 0, 8, 0, 10, 10);
    AddLinePixels(pen, 8, 0, 0, 8, 10, 10);
    AddLinePixels(pen, 0, 8, 0, 0, 10, 10);
    // Row 8 holds just the vertex (0, 8), which is outline. In row 2 the pen has x = 0 and x = 6,
    // and the brush the five pixels between.
    for (int y = 0; y < 8; ++y) // rows above the bottom vertex, x from 0 to 8 - y
        for (int x = 0; x <= 8 - y; ++x)
            if (!pen.count({x, y})) brush.insert({x, y});
    ExpectPixels(image, pen, brush);
}

TEST(Polygon, WithTheClearBrushIsAnOutlineOnly) {
    QImage image = Blank(10, 10);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushClear();
    const QPoint quad[] = {{1, 1}, {8, 2}, {6, 8}, {2, 6}};
    canvas.Polygon(quad);
    TPixelSet pen;
    // The remainder closes the outline from the last vertex to the first. Edges must be taken in
    // the drawing's direction: from (6, 8) to (2, 6) the half at x = 5 gives y = 7, the other way
    // round it would give 8.
    for (int i = 0; i < 4; ++i)
        AddLinePixels(pen, quad[i].x(), quad[i].y(), quad[(i + 1) % 4].x(), quad[(i + 1) % 4].y(),
                      10, 10);
    ExpectPixels(image, pen);
}

TEST(Polygon, DegenerateToALineIsThatLine) {
    QImage image = Blank(6, 6);
    TCanvas canvas(image);
    canvas.SetPenColor(Pen);
    canvas.SetBrushColor(Brush);
    // The edge down covers y 1..3 and the edge back adds y = 4; the two edges of no length add
    // nothing. No inside is left for the brush.
    const QPoint flat[] = {{2, 1}, {2, 4}, {2, 4}, {2, 1}};
    canvas.Polygon(flat);
    ExpectPixels(image, {{2, 1}, {2, 2}, {2, 3}, {2, 4}});
}

TEST(Draw, CopiesAPictureAtAPositionAndClipsIt) {
    QImage image = Blank(4, 4);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(ToQRgb(Brush));
    picture.setPixel(0, 0, ToQRgb(Pen));
    TCanvas canvas(image);
    canvas.Draw(-1, 3, picture); // rows 3..4 and columns -1..1: only (0, 3) and (1, 3) land
    // The picture's pen pixel falls on column -1 and is cut off, so just brush pixels arrive.
    ExpectPixels(image, {}, {{0, 3}, {1, 3}});
    canvas.Draw(2, 1, picture);
    // The first copy stays in place beside the second, whose third column would be x = 4 and is
    // cut off.
    ExpectPixels(image, {{2, 1}}, {{0, 3}, {1, 3}, {3, 1}, {2, 2}, {3, 2}});
}

TEST(Draw, OfASameSizedPictureReplacesEveryPixel) {
    QImage image = Blank(5, 3);
    // Another format than the target's, so equal size alone must not lead to wrong pixels when the
    // whole picture is replaced.
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(ToQRgb(Pen));
    TCanvas canvas(image);
    canvas.Draw(0, 0, picture);
    TPixelSet all;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) all.insert({x, y});
    ExpectPixels(image, all);
}

} // namespace
