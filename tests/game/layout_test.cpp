// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: the figures that follow the client width, the three columns, the pit
// laid out, rendered and presented again, and the first step of start-up, which fits the
// window to a small screen without ever making it larger.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "render/Colour.h"
#include "windows/ScreenFit.h"

#include <QExposeEvent>
#include <QFontMetrics>
#include <QTest>

#include <vector>

namespace {

int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

// At every width the window font is the largest whose cell fits the width's cell height (a
// thirtieth of the width): the size search finds it from above the answer and from below, and
// the cells it works out without loading the font agree with the font's, at every cell height
// from 12 to 80 pixels.
TEST_F(ShownFormTest, TheWindowFontIsTheLargestWhoseCellFitsTheWidth) {
    std::vector<int> widths = {360, 361, 500, 655, 835, 1111, 1500, 1800};
    for (int cell = 12; cell <= 80; ++cell) widths.push_back(cell * 30 + cell % 30);
    for (const int width : widths) {
        SCOPED_TRACE(width);
        ResizeClient(width, TFormLayout::ColumnsFitHeight(width));
        const int cell = width / 30;
        QFont font = F().font();
        EXPECT_LE(QFontMetrics(font).height(), cell);
        font.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(font).height(), cell);
    }
}

TEST_F(ShownFormTest, ClientWidth835GivesTheFiguresOfTheDesign) {
    ResizeClient(835, 594);
    ASSERT_EQ(F().width(), 835);
    // Font height 27 is the cell height: the largest font whose lines are at most 27 high.
    const QFont font = F().font();
    EXPECT_LE(QFontMetrics(font).height(), 27);
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), 27);
    EXPECT_EQ(W().Punkte->font(), font);
    EXPECT_EQ(W().PunkteText->font(), font);
    int row = 0;
    for (QFrame* panel :
         {W().PunktePanel, W().SteinPanel, W().ReihenPanel, W().RekordPanel, W().DatenPanel}) {
        SCOPED_TRACE(++row);
        EXPECT_EQ(panel->height(), 40);
        EXPECT_EQ(panel->width(), 200);
    }
    EXPECT_EQ(W().ScrollBox1->width(), 40);
    EXPECT_EQ(W().ScrollBox2->width(), 200);
    EXPECT_EQ(W().HilfePanel->height(), 200);
    for (QFrame* spacer : {W().Panel9, W().Panel5, W().Panel3}) EXPECT_EQ(spacer->height(), 13);
    for (QFrame* spacer : {W().Panel6, W().Panel7, W().Panel8}) EXPECT_EQ(spacer->height(), 9);
}

TEST_F(ShownFormTest, GaugeOfInnerWidth30Is360HighWithBarsOf20StackedFromTheBottom) {
    ResizeClient(700, 560); // font 23, left column 34
    const QRect inside = W().TiefenZeigerPanel->contentsRect();
    ASSERT_EQ(inside.width(), 30);
    EXPECT_EQ(inside.height(), 360);
    EXPECT_EQ(W().TiefenZeigerPanel->geometry().bottom(), W().ScrollBox1->height() - 1);
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE(i);
        const QRect bar = W().DepthPanels[i]->geometry();
        EXPECT_EQ(bar.height(), 20);
        EXPECT_EQ(bar.width(), 30);
        EXPECT_EQ(bar.left(), inside.left());
        EXPECT_EQ(bar.bottom(), inside.bottom() - (i - 1) * 20); // T1 lowest
    }
}

TEST_F(ShownFormTest, ColumnsStandLeftToRightWithThePitSquareBetween) {
    ResizeClient(835, 594);
    const int ch = W().Client->height();
    ASSERT_EQ(ch, 594);
    EXPECT_EQ(W().ScrollBox1->geometry(), QRect(0, 0, 40, ch));
    EXPECT_EQ(W().SpielFlaeche->geometry(), QRect(41, 0, ch, ch)); // the 5 x 5 pit fills it
    EXPECT_EQ(W().ScrollBox2->geometry(), QRect(41 + ch, 0, 200, ch));
    EXPECT_EQ(W().LevelPanel->y(), 0);
    // The right column from the top, each part directly under the one before.
    const std::vector<QWidget*> stack = {W().Image2,      W().Panel9, W().PunktePanel, W().Panel6,
                                         W().SteinPanel,  W().Panel7, W().ReihenPanel, W().Panel8,
                                         W().RekordPanel, W().Panel5, W().HilfePanel,  W().Panel3,
                                         W().DatenPanel};
    int y = 0;
    for (QWidget* w : stack) {
        EXPECT_EQ(w->y(), y);
        y += w->height();
    }
    EXPECT_EQ(W().HilfeFlaeche->Image.size(), W().HilfeFlaeche->size());
    EXPECT_EQ(W().HilfeFlaeche->geometry(), W().HilfePanel->contentsRect());
}

TEST_F(ShownFormTest, TallPitIsCentredInItsSquare) {
    C().Settings.Breite = 3;
    C().Settings.Hoehe = 6;
    C().NewGame();
    ResizeClient(835, 594);
    EXPECT_EQ(W().SpielFlaeche->geometry(), QRect(41 + (594 - 297) / 2, 0, 297, 594));
    EXPECT_EQ(W().ScrollBox2->x(), 41 + 594);
}

TEST_F(ShownFormTest, ResizeDuringAGameShowsThePitAtTheNewSizeWithThePieceOverIt) {
    FallingCubeAt(3, 3);
    ResizeClient(900, 640);
    const QSize device = W().SpielFlaeche->DeviceSize();
    // 640 is taller than the starting proportions allow: the columns are 629 high.
    EXPECT_EQ(W().SpielFlaeche->size(), QSize(629, 629));
    EXPECT_EQ(W().PitPicture->Picture.size(), device);
    EXPECT_EQ(W().SpielFlaeche->Screen.size(), device);
    const QRgb white = ToQRgb(ColourWhite);
    EXPECT_EQ(CountPixels(W().PitPicture->Picture, white), 0);
    EXPECT_GT(CountPixels(W().SpielFlaeche->Screen, white), 0);
}

TEST_F(ShownFormTest, ResizeOfAPausedGameShowsThePitOnly) {
    FallingCubeAt(3, 3);
    C().TogglePause();
    ResizeClient(900, 640);
    EXPECT_EQ(W().PitPicture->Picture.size(), W().SpielFlaeche->DeviceSize());
    EXPECT_EQ(W().SpielFlaeche->Screen, W().PitPicture->Picture);
}

TEST_F(ShownFormTest, ResizeOfAHiddenWindowChangesNothing) {
    ResizeClient(835, 594);
    const qint64 picture = W().PitPicture->Picture.cacheKey();
    const QFont font = F().font();
    Form->hide();
    ResizeClient(700, 500);
    EXPECT_EQ(F().font(), font);
    EXPECT_EQ(W().PunktePanel->height(), 40);
    EXPECT_EQ(W().PitPicture->Picture.cacheKey(), picture);
}

TEST_F(ShownFormTest, ResizeWhileClosingChangesNothing) {
    ResizeClient(835, 594);
    const qint64 picture = W().PitPicture->Picture.cacheKey();
    const QFont font = F().font();
    // Closed (the fixture answers the About window), then shown once more while it closes.
    F().close();
    ASSERT_TRUE(F().Parts().Closing);
    Form->show();
    ResizeClient(700, 500);
    EXPECT_EQ(F().font(), font);
    EXPECT_EQ(W().PitPicture->Picture.cacheKey(), picture);
}

enum class Hold { None, Minimised, ModalWindow };

struct ExposeCase {
    const char* name;
    bool paused;
    Hold hold = Hold::None;

    friend void PrintTo(const ExposeCase& c, std::ostream* os) { *os << c.name; }
};

class ExposedWindow : public ShownFormTest, public ::testing::WithParamInterface<ExposeCase> {};

// A game only held (minimised, under a modal window) still has its piece in the pit. A window
// being restored is exposed before it reports its new state, while the game is still held.
TEST_P(ExposedWindow, ShowsThePitAndThePieceUnlessTheGameIsPaused) {
    FallingCubeAt(3, 3);
    if (GetParam().paused) C().TogglePause();
    if (GetParam().hold == Hold::Minimised) C().SetHeld(true);
    auto expose = [this] {
        W().SpielFlaeche->Present(W().PitPicture->Picture); // the piece is gone from the screen
        W().SpielFlaeche->Screen.fill(Qt::blue);
        QExposeEvent exposed(QRegion(QRect(QPoint(0, 0), Form->size())));
        QCoreApplication::sendEvent(Form->windowHandle(), &exposed);
    };
    if (GetParam().hold == Hold::ModalWindow)
        C().RunModal([&] {
            expose();
            return false;
        });
    else
        expose();
    const QRgb white = ToQRgb(ColourWhite);
    EXPECT_EQ(CountPixels(W().SpielFlaeche->Screen, qRgb(0, 0, 255)), 0) << "the pit is back";
    EXPECT_EQ(CountPixels(W().SpielFlaeche->Screen, white) > 0, !GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(Games, ExposedWindow,
                         ::testing::Values(ExposeCase{"Running", false}, ExposeCase{"Paused", true},
                                           ExposeCase{"Minimised", false, Hold::Minimised},
                                           ExposeCase{"UnderAModalWindow", false,
                                                      Hold::ModalWindow}),
                         RowName);

enum class Still { BeforeAGame, Paused, PieceFalling, APixelOff };

struct StillCase {
    const char* name;
    Still before;
    bool drawnAgain; // the expose writes the screen anew

    friend void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }
};

class ExposedStillPit : public ShownFormTest, public ::testing::WithParamInterface<StillCase> {};

// A pit view that shows its picture, with no piece to draw, is left as it is by an expose: the
// window's first exposures after it is shown draw no second picture. Anything else on the
// screen is drawn anew.
TEST_P(ExposedStillPit, IsDrawnAgainOnlyWhenItShowsSomethingElse) {
    TSpielFlaeche& view = *W().SpielFlaeche;
    const Still before = GetParam().before;
    if (before == Still::Paused || before == Still::PieceFalling) FallingCubeAt(3, 3);
    if (before == Still::Paused) C().TogglePause();
    if (before != Still::PieceFalling) view.Present(PitPicture().Picture);
    if (before == Still::APixelOff) view.Screen.setPixel(0, 0, qRgb(0, 0, 255));
    const qint64 shown = view.Screen.cacheKey();
    QExposeEvent exposed(QRegion(QRect(QPoint(0, 0), Form->size())));
    QCoreApplication::sendEvent(Form->windowHandle(), &exposed);
    EXPECT_EQ(view.Screen.cacheKey() != shown, GetParam().drawnAgain);
    EXPECT_EQ(view.Shows(PitPicture().Picture), before != Still::PieceFalling);
    EXPECT_EQ(CountPixels(view.Screen, ToQRgb(ColourWhite)) > 0, before == Still::PieceFalling);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExposedStillPit,
                         ::testing::Values(StillCase{"BeforeAGame", Still::BeforeAGame, false},
                                           StillCase{"Paused", Still::Paused, false},
                                           StillCase{"PieceFalling", Still::PieceFalling, true},
                                           StillCase{"APixelOff", Still::APixelOff, true}),
                         RowName);

// ---- fitting the window to the screen at start-up ----

struct ScreenCase {
    const char* name;
    int windowWidth, windowHeight;
    int screenWidth, screenHeight;
    int expectedWidth;

    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class FitToScreen : public FormTest, public ::testing::WithParamInterface<ScreenCase> {};

// A narrowed window takes the height at which its columns fit; every window ends on the screen,
// its frame included.
TEST_P(FitToScreen, ShrinksTheWindowButNeverWidensItAndKeepsItOnTheScreen) {
    const ScreenCase& c = GetParam();
    Form->resize(c.windowWidth, c.windowHeight);
    Form->move(200, 150);
    const QRect screen(0, 0, c.screenWidth, c.screenHeight);
    F().Parts().Layout.FitToScreen(screen);
    EXPECT_EQ(F().width(), c.expectedWidth);
    const int bar = F().menuBar()->sizeHint().height();
    const int height = c.expectedWidth < c.windowWidth
                           ? bar + TFormLayout::ColumnsFitHeight(c.expectedWidth)
                           : c.windowHeight;
    // A window whose frame is still higher than the screen is cut to it.
    EXPECT_EQ(F().height(), std::min(height, c.screenHeight - FrameAllowance.height()));
    const QRect frame = FrameOf(Form.get());
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitToScreen,
    ::testing::Values(ScreenCase{"ShortButWideScreen", 835, 680, 1920, 700, 835},
                      ScreenCase{"RoomyScreen", 835, 680, 1920, 1200, 835},
                      ScreenCase{"NarrowScreen", 835, 680, 800, 1000, 700},
                      ScreenCase{"ScreenOf700", 835, 680, 700, 1000, 600},
                      ScreenCase{"ScreenNarrowerThan700", 835, 680, 640, 480, 600},
                      ScreenCase{"NarrowWindowOnASmallScreen", 500, 400, 640, 400, 500}),
    RowName);

TEST_F(FormTest, PitIsLaidOutAndRenderedBeforeTheWindowIsShown) {
    EXPECT_GT(W().Client->height(), 100);
    EXPECT_EQ(View().geometry(),
              QRect(W().ScrollBox1->width() + 1, 0, W().Client->height(), W().Client->height()));
    EXPECT_EQ(PitPicture().Picture.size(), View().DeviceSize());
}

// The window is laid out for its size before it is shown, so showing it draws nothing again:
// not the pit, not the title picture, not the help area.
TEST_F(FormTest, ShowingTheWindowDrawsNoPictureAgain) {
    const qint64 pit = PitPicture().Picture.cacheKey();
    const qint64 title = W().Image2->pixmap().cacheKey();
    const qint64 help = W().HilfeFlaeche->Image.cacheKey();
    const QSize client = W().Client->size();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_EQ(W().Client->size(), client);
    EXPECT_EQ(PitPicture().Picture.cacheKey(), pit);
    EXPECT_EQ(W().Image2->pixmap().cacheKey(), title);
    EXPECT_EQ(W().HilfeFlaeche->Image.cacheKey(), help);
    EXPECT_TRUE(View().Shows(PitPicture().Picture));
}

TEST_F(ShownFormTest, AtStartTheThreeColumnsFillTheWindowExactly) {
    EXPECT_EQ(W().ScrollBox2->geometry().right() + 1, W().Client->width());
    EXPECT_EQ(W().SpielFlaeche->height(), W().Client->height());
}

} // namespace
