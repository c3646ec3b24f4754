// SPDX-License-Identifier: GPL-3.0-or-later
// The game's icon and its application id: every window carries the icon drawn by the code the
// installed icons come from, and the desktop learns the id the desktop entry is named after.
#include "ShownFormFixture.h"

#include "game/DesktopIdentity.h"
#include "pictures/Icon.h"
#include "windows/PauseForm.h"

#include <QGuiApplication>

namespace {

TEST(GameIcon, IsThePitOfTheTitlePictureWithRoundCorners) {
    const QImage icon = DrawIcon(48);
    ASSERT_EQ(icon.size(), QSize(48, 48));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "a round corner";
    EXPECT_EQ(qAlpha(icon.pixel(47, 47)), 0) << "a round corner";
    int red = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const QColor c = icon.pixelColor(x, y);
            // Only opaque, nearly pure red counts, which leaves out blended edge pixels. The count
            // needed, above 40, is less than one line across the whole picture.
            if (c.alpha() == 255 && c.red() > 200 && c.green() < 40 && c.blue() < 40) ++red;
        }
    EXPECT_GT(red, 40) << "the pit's red lines";
}

TEST(GameIcon, OffersTheSizesOfTitleBarsTaskBarsAndDocks) {
    const QIcon icon = GameIcon();
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        // A size that is merely scaled from another would not be listed here.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        // The ratio of 1.0 keeps the pixmap at the size asked for on any screen, and the
        // conversion is needed because images of different formats do not compare as equal.
        EXPECT_EQ(icon.pixmap(QSize(size, size), 1.0)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  DrawIcon(size));
    }
}

TEST_F(ShownFormTest, EveryWindowCarriesTheGameIcon) {
    ShowGameIcon();
    const QImage expected = DrawIcon(32);
    // A window without an icon of its own reports the application's, so one call covers all three.
    for (QWidget* window : std::initializer_list<QWidget*>{Form.get(), PauseForm(), Highscore()}) {
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_EQ(window->windowIcon()
                      .pixmap(QSize(32, 32), 1.0)
                      .toImage()
                      .convertToFormat(expected.format()),
                  expected);
    }
    // The icon belongs to the whole application, so it is taken back to keep later tests in this
    // process unaffected.
    QApplication::setWindowIcon(QIcon());
}

TEST(DesktopEntry, IsNamedByTheApplicationIdOfThePackage) {
    NameDesktopEntry();
    // Qt expects this name without the ".desktop" ending.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "de.kavorn.kavorn");
}

} // namespace
