// SPDX-License-Identifier: GPL-3.0-or-later
// The pause window: its evening picture at every density, and the keys that close it.
#include "pictures/PausePicture.h"
#include "support/DensityCase.h"
#include "support/RowName.h"
#include "windows/PauseForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests the painted pause picture at several densities, then the window that shows it and the keys
// that close it. The picture tests measure regions given in design coordinates, which MeanColour
// scales to device pixels, so one set of thresholds serves all densities. The window test compares
// a grab of the form with a freshly drawn picture. The key test replays a list of steps as
// synthetic events to the form or to a separate main window, and looks only at the end whether the
// form is hidden.
class PausePictureDensities : public ::testing::TestWithParam<DensityCase> {};

TEST_P(PausePictureDensities, AreTheDesignSizeTimesScaleInDevicePixels) {
    const DensityCase& c = GetParam();
    ExpectDrawnAtDensity(DrawPausePicture(c.scale, c.ratio), c, QSize(400, 270));
}

// The mean colour of the design rows top..bottom (inclusive) between design columns left and
// right (exclusive), read from a picture drawn at any density.
QColor MeanColour(const QImage& picture, int left, int right, int top, int bottom) {
    // Device pixels per design pixel, taken from the width and used for both axes. With a picture
    // 500 wide and a design width of 400 it is 1.25.
    const double f = double(picture.width()) / PausePictureWidth;
    long long r = 0, g = 0, b = 0, n = 0;
    // The bottom row is inclusive, hence bottom + 1. At 1.25 the design rows 95 to 105 become the
    // pixel rows 118 to 131, and bottom 269 ends before row 337, inside the 338 rows of the
    // picture.
    for (int y = int(top * f); y < int((bottom + 1) * f); ++y)
        for (int x = int(left * f); x < int(right * f); ++x) {
            const QColor c = picture.pixelColor(x, y);
            r += c.red(), g += c.green(), b += c.blue(), ++n;
        }
    // The region must cover at least one pixel, or n stays 0 and this divides by zero. The
    // division cuts the fraction off.
    return QColor(int(r / n), int(g / n), int(b / n));
}

TEST_P(PausePictureDensities, SkyGoesFromDeepBlueAtTheTopToOrangeAboveTheHills) {
    const DensityCase& c = GetParam();
    const QImage picture = DrawPausePicture(c.scale, c.ratio);
    const QColor top = MeanColour(picture, 0, 400, 0, 9);
    const QColor middle = MeanColour(picture, 0, 400, 95, 105);
    // Right of the tree, above the far ridge and the set sun.
    const QColor low = MeanColour(picture, 200, 400, 182, 192);

    EXPECT_GT(top.blue(), top.red() + 30) << "deep blue at the top";
    EXPECT_GT(top.blue(), top.green() + 20);
    // value() is the largest of red, green and blue, so this limits all three channels at once.
    EXPECT_LT(top.value(), 140) << "deep, not bright";

    EXPECT_GT(low.red(), 200) << "orange above the hills";
    EXPECT_GT(low.red(), low.green());
    EXPECT_GT(low.green(), low.blue() + 30);

    // Red gains on blue all the way down.
    EXPECT_LT(top.red() - top.blue(), middle.red() - middle.blue());
    // Comparing red minus blue in three bands checks the direction of the gradient without fixing
    // exact colours.
    EXPECT_LT(middle.red() - middle.blue(), low.red() - low.blue());
}

TEST_P(PausePictureDensities, HasDarkHillsBelowTheSkyAndManyColours) {
    const DensityCase& c = GetParam();
    const QImage picture = DrawPausePicture(c.scale, c.ratio);
    const QColor ground = MeanColour(picture, 0, 400, 250, 269);
    EXPECT_LT(ground.value(), 60) << "the dark hill fills the bottom";

    QSet<QRgb> colours;
    // Every third pixel both ways is enough: at 400 x 270 that gives 134 x 90 = 12060 samples.
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 200) << "a painted landscape, not a few flat areas";
}

TEST(PausePicture, HasABareTreeStandingAgainstTheSky) {
    // At scale 1 and ratio 1 a design coordinate is a pixel coordinate, so the points below need
    // no conversion.
    const QImage picture = DrawPausePicture(1.0, 1.0);
    // The trunk on the crest of the hill and twigs high in the sky are dark; the sky beside
    // the crown is not.
    EXPECT_LT(picture.pixelColor(124, 175).value(), 40) << "trunk";
    int darkInCrown = 0;
    // The region holds 65 x 120 = 7800 pixels, so more than 300 dark ones means about 4 percent:
    // thin branches, not a solid shape.
    for (int y = 55; y < 120; ++y)
        for (int x = 70; x < 190; ++x)
            if (picture.pixelColor(x, y).value() < 60) ++darkInCrown;
    EXPECT_GT(darkInCrown, 300) << "branches and twigs";
    EXPECT_GT(picture.pixelColor(20, 175).value(), 150) << "open sky left of the tree";
}

INSTANTIATE_TEST_SUITE_P(Densities, PausePictureDensities,
                         ::testing::Values(DensityCase{"At120Dpi", 1.0, 1.0, 400, 270},
                                           DensityCase{"At150Dpi", 1.25, 1.0, 500, 338},
                                           DensityCase{"At120DpiDoubleDensity", 1.0, 2.0, 800, 540},
                                           DensityCase{"At180DpiDoubleDensity", 1.5, 2.0, 1200,
                                                       810}),
                         RowName);

TEST(PauseForm, IsTheScaledPictureSizeAndShowsThePicture) {
    TPauseForm form(nullptr, 1.5);
    EXPECT_EQ(form.size(), QSize(600, 405));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pause!"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    // QImage compares unequal when the formats differ, so the grab is converted before the
    // comparison with the drawn picture.
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = DrawPausePicture(1.5, shown.devicePixelRatio());
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    EXPECT_EQ(shown, expected);
}

// One step of a key sequence sent to the pause window.
struct KeyStep {
    // PressInMainWindow goes to another widget and does not make the form appear;
    // CloseAndShowAgain uses none of the fields below.
    enum Kind { Press, Release, PressInMainWindow, CloseAndShowAgain } kind;
    int key = 0;
    const char* text = "";
    // Marks an event that the keyboard repeats while a key is held down.
    bool autoRepeat = false;
};

struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
    bool closes;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

void Send(QWidget* to, QEvent::Type type, const KeyStep& step) {
    // Shift follows from the letter's case, so "P" arrives with Shift and "p" without, as from a
    // real keyboard.
    const Qt::KeyboardModifiers shift =
        QString::fromLatin1(step.text).isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent event(type, step.key, shift, QString::fromLatin1(step.text), step.autoRepeat);
    // sendEvent delivers at once and straight to the given widget, whatever has the focus, so the
    // effect is there on return and the event may live on the stack.
    QApplication::sendEvent(to, &event);
}

class PauseFormKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PauseFormKeys, CloseTheWindowOnlyAsThePlayerMeansIt) {
    QWidget mainWindow;
    TPauseForm form;
    bool shown = false;
    for (const KeyStep& step : GetParam().steps) {
        // The form appears just before the first step not meant for the main window. An F4 press
        // in the main window thus happens while the form is still hidden, like the press that
        // started the pause.
        if (!shown && step.kind != KeyStep::PressInMainWindow) {
            form.show();
            shown = true;
        }
        switch (step.kind) {
        case KeyStep::Press: Send(&form, QEvent::KeyPress, step); break;
        case KeyStep::Release: Send(&form, QEvent::KeyRelease, step); break;
        case KeyStep::PressInMainWindow: Send(&mainWindow, QEvent::KeyPress, step); break;
        case KeyStep::CloseAndShowAgain:
            form.close();
            form.show();
            break;
        }
    }
    // A form that was never shown is hidden too, so a row needs at least one step outside the main
    // window for this to mean anything.
    EXPECT_EQ(form.isHidden(), GetParam().closes);
}

using K = KeyStep;
const KeyStep PressF4{K::Press, Qt::Key_F4};
const KeyStep ReleaseF4{K::Release, Qt::Key_F4};

// Taken together, the rows say that p closes on a first press, while F4 closes on a real release
// whose own real press reached the form during the same showing. In the last row the lone release
// does nothing, the press then arms the form and the second release closes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseFormKeys,
    ::testing::Values(
        KeyCase{"LowerPCloses", {{K::Press, Qt::Key_P, "p"}}, true},
        KeyCase{"UpperPStays", {{K::Press, Qt::Key_P, "P"}}, false},
        KeyCase{"OtherLetterStays", {{K::Press, Qt::Key_O, "o"}}, false},
        KeyCase{"HeldPRepeatingIntoTheWindowStays", {{K::Press, Qt::Key_P, "p", true}}, false},
        KeyCase{"F4PressedAndReleasedWhileShownCloses", {PressF4, ReleaseF4}, true},
        KeyCase{"F4PressedAloneStays", {PressF4}, false},
        KeyCase{"ReleaseOfTheF4ThatPausedStays",
                {{K::PressInMainWindow, Qt::Key_F4}, ReleaseF4},
                false},
        KeyCase{"LoneF4ReleaseStays", {ReleaseF4}, false},
        KeyCase{"HeldF4RepeatingDoesNotArm",
                {{K::PressInMainWindow, Qt::Key_F4},
                 {K::Press, Qt::Key_F4, "", true},
                 {K::Release, Qt::Key_F4, "", true},
                 {K::Press, Qt::Key_F4, "", true},
                 ReleaseF4},
                false},
        KeyCase{"RepeatedReleaseOfAnF4PressedHereWaitsForTheRealOne",
                {PressF4, {K::Release, Qt::Key_F4, "", true}},
                false},
        KeyCase{"F4PressBeforeTheWindowWasShownAgainDoesNotCount",
                {PressF4, {K::CloseAndShowAgain}, ReleaseF4},
                false},
        KeyCase{"SecondF4TapAfterALoneReleaseCloses", {ReleaseF4, PressF4, ReleaseF4}, true}),
    RowName);

} // namespace
