// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the pit of the title picture, cut square, with round transparent corners.
#include "pictures/Icon.h"
#include "pictures/TitlePicture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

struct IconCase {
    const char* Name;
    int Size;
};

class IconSizes : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconSizes, CutThePitOutOfTheTitlePictureWithTransparentCorners) {
    const int size = GetParam().Size;
    const QImage icon = DrawIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    ASSERT_TRUE(icon.hasAlphaChannel());
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
        SCOPED_TRACE(testing::Message() << "corner " << corner.x() << "," << corner.y());
        // Mostly outside the curve: at 16 pixels its smoothed edge still touches the corner.
        EXPECT_LT(qAlpha(icon.pixel(corner)), 128);
    }
    // Inside the rounded corners the icon is the title picture's square from (2, 2), 56 wide.
    const double scale = size / 56.0;
    const QImage title = DrawTitlePicture(scale, 1.0);
    const int left = qRound(2 * scale), top = qRound(2 * scale), inset = size / 4;
    int compared = 0;
    for (int y = inset; y < size - inset; ++y)
        for (int x = inset; x < size - inset; ++x) {
            ASSERT_EQ(icon.pixel(x, y), title.pixel(left + x, top + y)) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, IconSizes,
                         ::testing::Values(IconCase{"Menu16", 16}, IconCase{"Window48", 48},
                                           IconCase{"Large256", 256}),
                         RowName);

} // namespace
