// SPDX-License-Identifier: GPL-3.0-or-later
// The picture at the top of the right column: its size at each density, and what it shows.
#include "ShownFormFixture.h"

#include "pictures/TitlePicture.h"
#include "support/DensityCase.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

// Draws the title picture directly to check its pixel size and its colours, then grabs the widget
// from a shown form to check that disabling the window leaves the picture unchanged.
class TitlePictureSizes : public ::testing::TestWithParam<DensityCase> {};

TEST_P(TitlePictureSizes, AreTheDesignSizeTimesScaleInDevicePixels) {
    const DensityCase& c = GetParam();
    ExpectDrawnAtDensity(DrawTitlePicture(c.scale, c.ratio), c, QSize(224, 60));
}

// The design size is 224 x 60. At scale 0.8 that gives 179.2 x 48, so 179 x 48; a ratio of 2
// doubles it to 358 x 96 device pixels.
INSTANTIATE_TEST_SUITE_P(Densities, TitlePictureSizes,
                         ::testing::Values(DensityCase{"At120Dpi", 1.0, 1.0, 224, 60},
                                           DensityCase{"At96Dpi", 0.8, 1.0, 179, 48},
                                           DensityCase{"At96DpiDoubleDensity", 0.8, 2.0, 358, 96}),
                         RowName);

TEST(TitlePicture, ShowsARedPitAndTheNameInOrangeOnBlack) {
    const QImage picture = DrawTitlePicture(1.0, 1.0);
    int red = 0, orange = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Red is matched by range, which lets blended line edges count, while orange must
            // match exactly. The gap from 60 to 63 keeps the two areas apart.
            if (x < 60 && c.red() > 200 && c.green() < 40 && c.blue() < 40) ++red;
            if (x >= 64 && c == QColor(0xE9, 0x58, 0x01)) ++orange;
        }
    EXPECT_GT(red, 100) << "the pit's lines on the left";
    EXPECT_GT(orange, 100) << "the name on the right";
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::black));
}

// During a name entry the main window is disabled; its picture must not turn grey.
TEST_F(ShownFormTest, TheTitlePictureLooksTheSameWhileTheWindowIsDisabled) {
    const QImage enabled = W().Image2->grab().toImage();
    int orange = 0;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x)
            if (enabled.pixelColor(x, y) == QColor(0xE9, 0x58, 0x01)) ++orange;
    // Without this check, two pictures that both lack the name would compare equal and pass.
    ASSERT_GT(orange, 50) << "the name is there to be seen";
    Form->setEnabled(false);
    EXPECT_EQ(W().Image2->grab().toImage(), enabled);
}

} // namespace
