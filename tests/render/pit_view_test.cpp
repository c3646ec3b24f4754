// SPDX-License-Identifier: GPL-3.0-or-later
// The pit view and the picture it shows: presented, it shares the picture's pixels; a piece is
// drawn over a copy of its own; a new picture reaches the screen with the next present.
#include "ViewRig.h"
#include "render/Canvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Presented, the screen shows the picture's own pixels: no copy is made. Drawing on either
// afterwards parts them: a render or a settled cube waits for the next present, and a piece
// drawn over the screen never reaches the picture.
TEST(Present, ShowsThePicturesOwnPixelsUntilEitherIsDrawnOn) {
    TViewRig rig(5, 5, 12, 200, 150);
    rig.Present();
    EXPECT_EQ(rig.View.Screen.constBits(), rig.Pit.Picture.constBits());
    const QImage empty = rig.Pit.Picture.copy();

    TViewRig unshown(5, 5, 12, 200, 150);
    for (TViewRig* r : {&rig, &unshown}) {
        r->Grid.Occupy(3, 3, 12);
        r->Pit.DrawCube(3, 3, 12);
    }
    EXPECT_EQ(rig.View.Screen, empty) << "a settled cube shows with the next present";
    EXPECT_EQ(rig.Pit.Picture, unshown.Pit.Picture) << "the cube is drawn over the pit as it was";
    EXPECT_NE(rig.Pit.Picture, empty);
    EXPECT_FALSE(rig.ShowsPicture());
    const QImage oneCube = rig.Pit.Picture.copy();
    rig.Present();
    EXPECT_EQ(rig.View.Screen, oneCube);
    EXPECT_EQ(rig.View.Screen.constBits(), rig.Pit.Picture.constBits());

    rig.Grid.Occupy(1, 1, 12);
    rig.Render();
    EXPECT_EQ(rig.View.Screen, oneCube) << "a render shows with the next present";
    EXPECT_NE(rig.Pit.Picture, oneCube);
    TViewRig fresh(5, 5, 12, 200, 150);
    fresh.Grid.Occupy(3, 3, 12);
    fresh.Grid.Occupy(1, 1, 12);
    fresh.Render();
    EXPECT_EQ(rig.Pit.Picture, fresh.Pit.Picture) << "the render drew every pixel anew";
    rig.Present();
    const QImage twoCubes = rig.Pit.Picture.copy();

    rig.View.CopyToScreen(rig.Pit.Picture);
    EXPECT_NE(rig.View.Screen.constBits(), rig.Pit.Picture.constBits());
    TCanvas canvas(rig.View.Screen);
    canvas.SetPenColor(ColourWhite);
    canvas.MoveTo(0, 0);
    canvas.LineTo(100, 100);
    EXPECT_EQ(rig.Pit.Picture, twoCubes) << "the piece is drawn over the screen alone";
    EXPECT_NE(rig.View.Screen, twoCubes);
    EXPECT_FALSE(rig.ShowsPicture());
}

TEST(Present, TheScreenShowsThePictureUntilAPixelOfEitherChanges) {
    TViewRig rig(5, 5, 12, 200, 150);
    EXPECT_FALSE(rig.ShowsPicture()) << "nothing presented yet";
    rig.Present();
    ASSERT_TRUE(rig.ShowsPicture());
    const QRgb blue = qRgb(0, 0, 255);
    const int right = rig.View.Screen.width() - 1, bottom = rig.View.Screen.height() - 1;
    const struct {
        const char* Name;
        std::function<void(TViewRig&)> Change;
    } rows[] = {
        {"first pixel of the screen", [](TViewRig& v) { v.View.Screen.setPixel(0, 0, blue); }},
        {"last pixel of the screen",
         [&](TViewRig& v) { v.View.Screen.setPixel(right, bottom, blue); }},
        {"last pixel of the picture",
         [&](TViewRig& v) { v.Pit.Picture.setPixel(right, bottom, blue); }},
        {"a cube rendered",
         [&](TViewRig& v) {
             rig.Grid.Occupy(3, 3, 12);
             v.Render();
         }},
        {"a smaller view rendered",
         [](TViewRig& v) {
             v.Layout(QRect(0, 0, 90, 70));
             v.Render();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        rig.Layout(QRect(0, 0, 200, 150));
        rig.Grid.Clear();
        rig.Render();
        rig.Present();
        ASSERT_TRUE(rig.ShowsPicture());
        row.Change(rig);
        EXPECT_FALSE(rig.ShowsPicture());
        rig.Present();
        EXPECT_TRUE(rig.ShowsPicture());
    }
}

TEST(Render, FollowsTheViewsSize) {
    TViewRig rig(5, 5, 12, 200, 150);
    rig.Layout(QRect(0, 0, 90, 70));
    rig.Render();
    EXPECT_EQ(rig.Pit.Picture.size(), QSize(90, 70));
    EXPECT_EQ(rig.Projektion.ScreenWidth, 90);
    EXPECT_EQ(rig.Projektion.ScreenHeight, 70);
}

} // namespace
