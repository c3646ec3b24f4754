// SPDX-License-Identifier: GPL-3.0-or-later
// Every window shape shows the whole game: the layout scales with the largest rectangle of the
// starting proportions inside the client area; every panel, its text and the pit lie inside the
// client area, uncut; "Game Over!" follows the pit; the help area is drawn again after a resize;
// a small screen gets a window that fits it; the window cannot be made too small to read.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "render/Colour.h"
#include "windows/ScreenFit.h"

#include <QFontMetrics>

namespace {

struct ShapeCase {
    const char* name;
    int width, height;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

// Where a widget lies in the client area's coordinates.
QRect InClient(const TFormWidgets& ui, const QWidget* w) {
    return QRect(w->mapTo(ui.Client, QPoint(0, 0)), w->size());
}

// The whole game can be seen: every panel and the pit lie inside the client area and inside
// the column that holds them (a column cuts off what sticks out of it), and every label's text
// fits its label, beside the other label of its panel.
void ExpectTheWholeGame(const TFormWidgets& ui) {
    const QRect client = ui.Client->rect();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.LevelPanel, ui.TiefenZeigerPanel, ui.SpielFlaeche, ui.Image2, ui.PunktePanel,
             ui.SteinPanel, ui.ReihenPanel, ui.RekordPanel, ui.HilfePanel, ui.DatenPanel}) {
        SCOPED_TRACE(w->metaObject()->className() + std::string(" ") +
                     w->objectName().toStdString() + " at " + std::to_string(InClient(ui, w).y()));
        EXPECT_TRUE(client.contains(InClient(ui, w))) << InClient(ui, w).bottom();
        if (w->parentWidget() != ui.Client) {
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                << "cut off by its column at " << w->parentWidget()->height();
        }
    }
    // The title picture whole in its row.
    const QSize picture = ui.Image2->pixmap().deviceIndependentSize().toSize();
    EXPECT_LE(picture.width(), ui.Image2->width());
    EXPECT_LE(picture.height(), ui.Image2->height());
    // Each panel's labels: the text's lines in full height, and side by side without overlap.
    const std::vector<std::vector<QLabel*>> panels = {{ui.Level_},
                                                      {ui.PunkteText, ui.Punkte},
                                                      {ui.SteineText, ui.Steine},
                                                      {ui.ReihenText, ui.Reihen},
                                                      {ui.RekordText, ui.Rekord},
                                                      {ui.DatenText}};
    for (const auto& labels : panels) {
        const QRect inside = labels.front()->parentWidget()->contentsRect();
        int textWidth = 0;
        for (QLabel* label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            const QFontMetrics metrics(label->font());
            EXPECT_TRUE(inside.contains(label->geometry()));
            EXPECT_LE(metrics.height(), label->contentsRect().height()) << "cut at its top";
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_GE(metrics.height(), 12) << "too small to read";
            textWidth += metrics.horizontalAdvance(label->text());
        }
        EXPECT_LE(textWidth, inside.width()) << labels.front()->text().toStdString();
    }
}

class WindowShapes : public ShownFormTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        ShownFormTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The widest texts the panels show.
        C().SetCounter(TCounter::Level, 9);
        C().SetCounter(TCounter::Punkte, 123456);
        C().SetCounter(TCounter::Steine, 99999);
        C().SetCounter(TCounter::Reihen, 9999);
        C().SetCounter(TCounter::Rekord, 123456);
        C().Host.ShowPitSize(7, 7, 18);
    }
    QRect InClient(QWidget* w) { return ::InClient(W(), w); }
};

TEST_P(WindowShapes, ShowEveryPanelAndThePitInsideTheClientArea) {
    ResizeClient(GetParam().width, GetParam().height);
    ASSERT_EQ(W().Client->size(), QSize(GetParam().width, GetParam().height));
    const QRect client = W().Client->rect();
    const QSize area = TFormLayout::LayoutArea(client.size());
    ExpectTheWholeGame(W());
    // The title picture is no wider than its column.
    EXPECT_LE(W().Image2->pixmap().deviceIndependentSize().width(), W().ScrollBox2->width());
    // The gauge stands below the level display, the right column beside the pit.
    EXPECT_GT(InClient(W().TiefenZeigerPanel).top(), InClient(W().LevelPanel).bottom());
    EXPECT_EQ(InClient(W().ScrollBox2).left(), InClient(W().SpielFlaeche).right() + 1);
    // The columns fill the rectangle of the starting proportions, at the top left.
    EXPECT_EQ(InClient(W().ScrollBox2).right() + 1, area.width());
    EXPECT_EQ(W().SpielFlaeche->height(), area.height());
    EXPECT_LE(area.width(), client.width());
    EXPECT_LE(area.height(), client.height());
    EXPECT_TRUE(area.width() == client.width() || area.height() >= client.height() - 12)
        << "the rectangle is the largest that fits";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowShapes,
    ::testing::Values(ShapeCase{"Starting835x594", 835, 594}, ShapeCase{"Tall1100x900", 1100, 900},
                      ShapeCase{"Tall1280x1000", 1280, 1000}, ShapeCase{"Wide1200x400", 1200, 400},
                      ShapeCase{"Small400x300", 400, 300}, ShapeCase{"Narrow500x900", 500, 900},
                      ShapeCase{"NarrowTall930x810", 930, 810},
                      ShapeCase{"NarrowTall700x900", 700, 900},
                      ShapeCase{"NarrowTall600x1000", 600, 1000},
                      // Maximised: the screen's free area (a 40-pixel taskbar) less a title bar
                      // and the menu bar.
                      ShapeCase{"Maximised640x480", 640, 440 - 60},
                      ShapeCase{"Maximised1920x1080", 1920, 1040 - 60},
                      // 2560 x 1440 at scale 2: 1280 x 720 device-independent pixels.
                      ShapeCase{"Maximised2560x1440AtScale2", 1280, 680 - 60}),
    RowName);

// ---- the window as it starts on a screen, and its smallest size ----

struct ScreenCase {
    const char* name;
    QRect available; // the screen less its taskbar, in device-independent pixels
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class StartOnScreens : public ShownFormTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(StartOnScreens, TheWholeWindowLiesOnTheScreenAndShowsTheWholeGame) {
    const QRect available = GetParam().available;
    F().Parts().Layout.FitToScreen(available);
    QCoreApplication::processEvents();
    const QRect frame = FrameOf(Form.get());
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    ExpectTheWholeGame(W());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartOnScreens,
    ::testing::Values(ScreenCase{"Screen640x480", QRect(0, 0, 640, 452)},
                      ScreenCase{"Screen640x480TaskbarOnTop", QRect(0, 28, 640, 452)},
                      ScreenCase{"Screen1920x1080", QRect(0, 0, 1920, 1040)},
                      ScreenCase{"Screen2560x1440AtScale2", QRect(0, 0, 1280, 700)}),
    RowName);

// The window at its design size (as it starts on a large screen) fitted to screens around it:
// a screen shorter than the window shrinks it to 100 pixels less than the screen is wide, never
// below 600 and never wider than it was; a screen at least 50 pixels wider and higher leaves it
// as it is. The screens are given by how much wider and higher they are than the window's
// frame, so that the rows hold at every density.
enum class TFitWidth { Kept, Shrunk };

struct FitCase {
    const char* name;
    int wider, higher; // the free area less the window's frame
    TFitWidth width;
    int screenWidth = 0; // a screen of this width instead, when given
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class StartOnScreensFromTheDesignSize : public ShownFormTest,
                                        public ::testing::WithParamInterface<FitCase> {};

TEST_P(StartOnScreensFromTheDesignSize, ShrinkOnlyWhatDoesNotFitAndNeverWiden) {
    const FitCase& c = GetParam();
    const int width = qRound(835 * F().Parts().Layout.DesignScale);
    Form->resize(width,
                 Form->menuBar()->sizeHint().height() + TFormLayout::ColumnsFitHeight(width));
    QCoreApplication::processEvents();
    const QRect before = FrameOf(Form.get());
    const QRect available(0, 0, c.screenWidth > 0 ? c.screenWidth : before.width() + c.wider,
                          before.height() + c.higher);
    F().Parts().Layout.FitToScreen(available);
    QCoreApplication::processEvents();

    const QRect frame = FrameOf(Form.get());
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on "
        << available.width() << "x" << available.height();
    switch (c.width) {
    case TFitWidth::Kept: EXPECT_EQ(Form->width(), width); break;
    case TFitWidth::Shrunk:
        EXPECT_EQ(Form->width(), std::max(available.width() - 100, 600));
        EXPECT_LT(Form->width(), width);
        break;
    }
    if (c.width == TFitWidth::Kept && c.higher >= 50) {
        EXPECT_EQ(frame.height(), before.height()) << "high enough as it was";
    }
    ExpectTheWholeGame(W());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartOnScreensFromTheDesignSize,
    ::testing::Values(FitCase{"TallAndExactly50Wider", 50, 200, TFitWidth::Kept},
                      FitCase{"TallAnd49Wider", 49, 200, TFitWidth::Shrunk},
                      FitCase{"Exactly50HigherAndWider", 50, 50, TFitWidth::Kept},
                      FitCase{"49HigherAndMuchWider", 600, 49, TFitWidth::Kept},
                      FitCase{"ShortAndSlightlyWider", 30, -120, TFitWidth::Shrunk},
                      FitCase{"ShortAnd60Wider", 60, -120, TFitWidth::Shrunk},
                      FitCase{"ShortAndMuchWider", 600, -120, TFitWidth::Kept},
                      FitCase{"ShortAndSlightlyNarrower", -20, -120, TFitWidth::Shrunk},
                      FitCase{"VeryShortAndSlightlyNarrower", -20, -180, TFitWidth::Shrunk},
                      FitCase{"Only650Wide", 0, 200, TFitWidth::Shrunk, 650}),
    RowName);

TEST_F(ShownFormTest, TheWindowCannotBeMadeTooSmallToRead) {
    ResizeClient(120, 80);
    EXPECT_GE(W().Client->width(), 360);
    EXPECT_GE(W().Client->height(), TFormLayout::ColumnsFitHeight(360));
    EXPECT_GE(F().Parts().Layout.FontCell, 12);
    EXPECT_GE(F().font().pixelSize(), 10);
    ExpectTheWholeGame(W());
}

TEST(LayoutArea, KeepsTheStartingProportionsAndIsTheLargestThatFits) {
    EXPECT_EQ(TFormLayout::LayoutArea(QSize(835, 594)), QSize(835, 594));
    EXPECT_EQ(TFormLayout::LayoutArea(QSize(835, 2000)), QSize(835, 594));
    for (const QSize client : {QSize(1200, 400), QSize(400, 300), QSize(3000, 700)}) {
        const QSize area = TFormLayout::LayoutArea(client);
        EXPECT_LE(area.height(), client.height());
        for (int w = area.width() + 1; w <= client.width(); ++w)
            ASSERT_GT(TFormLayout::ColumnsFitHeight(w), client.height()) << w;
    }
}

TEST_F(ShownFormTest, GameOverStaysCentredOverThePitAndGrowsWithTheFont) {
    C().Settings.Breite = 3;
    C().Settings.Hoehe = 3;
    C().NewGame();
    C().StopTimer();
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) Pit().Occupy(x, y, 1);
    C().NextPiece();
    ASSERT_TRUE(W().Game_Over->isVisible());
    for (const QSize size : {QSize(835, 594), QSize(1280, 1000), QSize(500, 400)}) {
        ResizeClient(size.width(), size.height());
        SCOPED_TRACE(size.width());
        // The sign is the pit view's, placed in its coordinates.
        const QRect sign = W().Game_Over->geometry().translated(W().SpielFlaeche->pos());
        const QPoint pit = W().SpielFlaeche->geometry().center();
        EXPECT_LE(std::abs(pit.x() - sign.center().x()), 1);
        EXPECT_LE(std::abs(pit.y() - sign.center().y()), 1);
        EXPECT_NEAR(W().Game_Over->width(), 241.0 * F().Parts().Layout.FontCell / 27, 1.0);
        EXPECT_TRUE(W().SpielFlaeche->geometry().contains(sign));
    }
}

TEST_F(ShownFormTest, TheHelpAreaShowsThePreviewAgainAfterAResize) {
    M().mVorschauen->trigger();
    C().NewGame();
    auto whitePixels = [&] {
        return std::count(reinterpret_cast<const QRgb*>(W().HilfeFlaeche->Image.constBits()),
                          reinterpret_cast<const QRgb*>(W().HilfeFlaeche->Image.constBits()) +
                              W().HilfeFlaeche->Image.width() * W().HilfeFlaeche->Image.height(),
                          ToQRgb(ColourWhite));
    };
    ASSERT_GT(whitePixels(), 0);
    ResizeClient(1100, 800);
    EXPECT_EQ(W().HilfeFlaeche->Image.size(), W().HilfeFlaeche->size());
    EXPECT_GT(whitePixels(), 0);
}

TEST_F(ShownFormTest, TheErrorDisplayIsDrawnAgainAfterAResize) {
    M().mFehlerHilfe->trigger();
    C().NewGame();
    ResizeClient(1100, 800);
    const QImage& area = W().HilfeFlaeche->Image;
    EXPECT_EQ(area.pixel(1, area.height() / 2), ToQRgb(ColourRed)); // the frame
}

// ---- a minimised game is held ----

TEST_F(ShownFormTest, AMinimisedGameIsHeldAndGoesOnWhenRestored) {
    C().NewGame();
    Form->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_FALSE(Timer1().isActive());
    Clock.Advance(30000);
    Form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_TRUE(Timer1().isActive());
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

} // namespace
