// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window played offscreen through the toolkit's key events: a new game, a few
// shifts and a turn, a drop, the landing tick, and what the pit and the panels then show.
#include "ShownFormFixture.h"

#include "render/Colour.h"

namespace {

// Pixels of one game colour ($00BBGGRR) in a picture.
int CountPixels(const QImage& image, uint32_t gameColour) {
    const QRgb colour = ToQRgb(gameColour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

TEST_F(ShownFormTest, APlayedPieceSettlesInItsDepthColourAndTheCountersMove) {
    for (int depth = 1; depth <= 12; ++depth)
        ASSERT_EQ(CountPixels(PitPicture().Picture, C().Settings.DepthColours[depth]), 0) << depth;

    QTest::keyClick(Form.get(), Qt::Key_F2);
    ASSERT_TRUE(C().GameStarted());
    ASSERT_TRUE(C().Timer1().Enabled());
    QTest::keyClick(Form.get(), Qt::Key_Right);
    QTest::keyClick(Form.get(), Qt::Key_Up);
    QTest::keyClick(Form.get(), 'a');
    QTest::keyClick(Form.get(), Qt::Key_Left);
    EXPECT_GT(CountPixels(View().Screen, ColourWhite), 0) << "the falling piece's wireframe";
    EXPECT_EQ(CountPixels(PitPicture().Picture, ColourWhite), 0);

    const int cubes = C().Stein().HighCube() + 1;
    QTest::keyClick(Form.get(), Qt::Key_Space);
    ASSERT_EQ(C().Timer1().Interval(), 385);
    EXPECT_EQ(W().Steine->text(), "0");

    Clock.Advance(385);
    C().Timer1Timer(); // the tick 385 ms after the drop lands the piece
    // Seen from above, the piece shows the colour of its highest layer.
    int top = 1;
    while (top <= 12 && Pit().LayerCount[top] == 0) ++top;
    ASSERT_LE(top, 12) << "no cube settled";
    EXPECT_GT(Pit().LayerCount[12], 0) << "the dropped piece rests on the floor";
    const uint32_t topColour = C().Settings.DepthColours[12 - top + 1];
    EXPECT_GT(CountPixels(PitPicture().Picture, topColour), 0);
    EXPECT_GT(CountPixels(View().Screen, topColour), 0);
    EXPECT_EQ(W().Steine->text(), QString::number(cubes));
    EXPECT_EQ(W().Punkte->text(), QString::number(cubes * 6 * (5 + 12 + 1 - 0)));
    EXPECT_EQ(W().Reihen->text(), "0");
    EXPECT_EQ(W().Level_->text(), "5");
    EXPECT_TRUE(C().Timer1().Enabled()) << "the next piece falls";
}

TEST_F(ShownFormTest, PIntoTheWindowPausesAndAgainResumes) {
    QTest::keyClick(Form.get(), Qt::Key_F2);
    QTest::keyClick(Form.get(), 'p');
    EXPECT_TRUE(M().Pause1->isChecked());
    EXPECT_FALSE(C().Timer1().Enabled());
    QTest::keyClick(Form.get(), 'p');
    EXPECT_FALSE(M().Pause1->isChecked());
    EXPECT_TRUE(C().Timer1().Enabled());
}

} // namespace
