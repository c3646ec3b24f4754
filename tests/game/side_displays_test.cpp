// SPDX-License-Identifier: GPL-3.0-or-later
// The side displays in the main window: the depth gauge's bars, and the help area with the
// preview and the error display as the game cycle and the menus drive them.
#include "FormFixture.h"
#include "support/RowName.h"

#include "render/Colour.h"
#include "render/SideDisplay.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// The name of a table row, for the test's name.

// ---- depth gauge ----

std::vector<int> ShownBars(TSpielFlaeche_Form& f) {
    std::vector<int> shown;
    for (int i = 1; i <= 18; ++i)
        if (!f.Parts().Widgets.DepthPanels[i]->isHidden()) shown.push_back(i);
    return shown;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// The shown bars stand in one column on the gauge's inner bottom, bar 1 lowest.
void ExpectOneColumnFromTheBottom(TSpielFlaeche_Form& f) {
    const QRect inner = f.Parts().Widgets.TiefenZeigerPanel->contentsRect();
    int below = inner.y() + inner.height(); // top edge of what lies under the next bar
    for (int i : ShownBars(f)) {
        SCOPED_TRACE(testing::Message() << "bar " << i);
        const QRect bar = f.Parts().Widgets.DepthPanels[i]->geometry();
        EXPECT_GT(bar.height(), 0);
        EXPECT_EQ(bar.y() + bar.height(), below);
        EXPECT_EQ(bar.x(), inner.x());
        EXPECT_EQ(bar.width(), inner.width());
        below = bar.y();
    }
}

class DepthGaugeTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        F().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
    }
    // An empty pit of the given depth with a game running in it.
    void EmptyPit(int tiefe) {
        Choose(TChoiceMenu::Tiefe, tiefe);
        if (!C().GameStarted()) C().NewGame();
        Pit().Clear();
    }
};

struct TGaugeCase {
    const char* Name;
    int Tiefe;
    std::vector<int> Layers; // occupied layers of column (1, 1)
    int Bars;
    friend void PrintTo(const TGaugeCase& c, std::ostream* os) { *os << c.Name; }
};

class DepthGaugeCaseTest : public DepthGaugeTest, public testing::WithParamInterface<TGaugeCase> {};

TEST_P(DepthGaugeCaseTest, ShowsOneBarPerLayerOfTheStack) {
    const TGaugeCase& c = GetParam();
    EmptyPit(c.Tiefe);
    for (int z : c.Layers) Pit().Occupy(1, 1, z);
    F().Parts().Host.ShowDepthGauge(Pit().StackHeight());
    EXPECT_EQ(ShownBars(F()), Range(1, c.Bars));
    ExpectOneColumnFromTheBottom(F());
}

INSTANTIATE_TEST_SUITE_P(Stacks, DepthGaugeCaseTest,
                         testing::Values(TGaugeCase{"EmptyPitNoBar", 12, {}, 0},
                                         TGaugeCase{"FloorLayerOneBar", 12, {12}, 1},
                                         TGaugeCase{"ThreeLayersThreeBars", 12, {10, 11, 12}, 3},
                                         TGaugeCase{"GapsBelowCount", 12, {8}, 5},
                                         TGaugeCase{"StackToTheOpeningOfDepth18AllBars", 18,
                                                    Range(1, 18), 18},
                                         TGaugeCase{"LoneCubeInLayerOneOfDepth6", 6, {1}, 6}),
                         RowName);

TEST_F(DepthGaugeTest, ClearingFullLayersHidesTheTopBarsAgain) {
    EmptyPit(18);
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 18);
    for (int z = 1; z <= 17; ++z) Pit().Occupy(2, 2, z);
    F().Parts().Host.ShowDepthGauge(Pit().StackHeight());
    EXPECT_EQ(ShownBars(F()), Range(1, 18));

    EXPECT_EQ(Piece().ClearFullLayers(), 1);
    F().Parts().Host.ShowDepthGauge(Pit().StackHeight());
    EXPECT_EQ(ShownBars(F()), Range(1, 17));
    ExpectOneColumnFromTheBottom(F());
}

TEST_F(DepthGaugeTest, LandingPieceRaisesTheGauge) {
    EmptyPit(12);
    PlaceShape(0);
    EXPECT_EQ(ShownBars(F()), std::vector<int>{});
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(ShownBars(F()), std::vector<int>{1});
    ExpectOneColumnFromTheBottom(F());
}

// ---- help area ----

uint32_t At(const QImage& image, int x, int y) {
    return FromQRgb(image.pixel(x, y));
}

bool AllBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != ColourBlack) return false;
    return true;
}

int CountColour(const QImage& image, uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) == colour) ++n;
    return n;
}

// The centre of the error display's cell for column (x, y).
QPoint CellCentre(const QImage& image, int breite, int hoehe, int x, int y) {
    const int pw = image.width(), ph = image.height();
    return QPoint((pw * (x - 1) / breite + pw * x / breite) / 2,
                  (ph * (hoehe - y) / hoehe + ph * (hoehe - y + 1) / hoehe) / 2);
}

class HelpAreaTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        F().show(); // the help area at the size the layout gives it
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
    }
    const QImage& Image() { return W().HilfeFlaeche->Image; }
    uint32_t CellColour(int x, int y) {
        const QPoint c = CellCentre(Image(), C().Settings.Breite, C().Settings.Hoehe, x, y);
        return At(Image(), c.x(), c.y());
    }
};

TEST_F(HelpAreaTest, HelpAreaPictureHasThePaintBoxSize) {
    C().NewGame();
    EXPECT_EQ(Image().size(), W().HilfeFlaeche->size());
    EXPECT_TRUE(AllBlack(Image()));
}

TEST_F(HelpAreaTest, NewGameWithEmptyPitAndErrorDisplayShowsTheGridWithBlackCells) {
    M().mFehlerHilfe->trigger();
    C().NewGame();
    EXPECT_EQ(At(Image(), 1, 1), ColourRed);
    EXPECT_GT(CountColour(Image(), ColourRed), 0);
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) EXPECT_EQ(CellColour(x, y), ColourBlack) << x << "," << y;
    EXPECT_TRUE(ShownBars(F()).empty());
}

TEST_F(HelpAreaTest, ErrorDisplaySwitchedOnShowsTheEmptyGridUntilTheNextLanding) {
    C().NewGame();
    Pit().Clear();
    Pit().Occupy(1, 1, 12);
    Pit().Occupy(1, 1, 11);
    Pit().Occupy(1, 1, 9); // a hole in layer 10 under it
    M().mFehlerHilfe->trigger();
    EXPECT_EQ(At(Image(), 1, 1), ColourRed);
    EXPECT_EQ(CellColour(1, 1), ColourBlack);

    PlaceShape(0); // lands on (1, 1, 9) in layer 8: the hole stays in layer 10
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(CellColour(1, 1), C().Settings.DepthColours[12 - 10 + 1]);
    EXPECT_EQ(CellColour(2, 1), ColourBlack);
}

TEST_F(HelpAreaTest, NewGameWithAPreFilledPitShowsItsHolesAtOnce) {
    M().mFehlerHilfe->trigger();
    MainItems(F(), TChoiceMenu::Szenario)[1]->trigger();      // Käse
    MainItems(F(), TChoiceMenu::Schwierigkeit)[3]->trigger(); // layers 10 to 12
    // Column (1, 1): x + y + z odd for z = 11 only, so the hole is layer 12 (entry 1).
    // Column (1, 2): z = 10 and 12, the hole is layer 11 (entry 2).
    EXPECT_EQ(CellColour(1, 1), C().Settings.DepthColours[1]);
    EXPECT_EQ(CellColour(1, 2), C().Settings.DepthColours[2]);
    EXPECT_EQ(CellColour(2, 1), C().Settings.DepthColours[2]);
}

TEST_F(HelpAreaTest, ErrorDisplaySwitchedOffLeavesTheAreaBlack) {
    M().mFehlerHilfe->trigger();
    ASSERT_FALSE(AllBlack(Image()));
    M().mFehlerHilfe->trigger();
    EXPECT_TRUE(AllBlack(Image()));
}

TEST_F(HelpAreaTest, PreviewSwitchedOnLeavesTheAreaBlackUntilTheNextPiece) {
    M().mFehlerHilfe->trigger();
    C().NewGame();
    M().mVorschauen->trigger();
    EXPECT_TRUE(AllBlack(Image()));
    PlaceShape(3);
    EXPECT_GT(CountColour(Image(), ColourWhite), 0);
}

TEST_F(HelpAreaTest, PreviewShowsThePieceChosenInAdvance) {
    M().mVorschauen->trigger();
    C().NewGame();
    // The picture of the piece NextIndex, drawn on an area of the same size.
    QImage expected(Image().size(), QImage::Format_RGB32);
    TCanvas canvas(expected);
    TPieceShape shape;
    TDaten::Hole_Daten(static_cast<uint8_t>(C().NextIndex()), shape);
    SideDisplay::DrawPreview(canvas, shape, 5, 5);
    EXPECT_EQ(Image(), expected);
    EXPECT_GT(CountColour(Image(), ColourWhite), 0);
}

TEST_F(HelpAreaTest, WithBothDisplaysOnTheNewGameGivesTheAreaToTheErrorDisplay) {
    C().Settings.Vorschau = true;
    C().Settings.FehlerAnzeige = true;
    F().Parts().Host.RefreshHelpArea();
    EXPECT_EQ(At(Image(), 1, 1), ColourRed);
    EXPECT_EQ(CountColour(Image(), ColourWhite), 0);
}

TEST_F(HelpAreaTest, NewGameWithPreviewOffClearsTheArea) {
    F().Parts().Host.DrawErrorGrid();
    ASSERT_FALSE(AllBlack(Image()));
    C().NewGame();
    EXPECT_TRUE(AllBlack(Image()));
}

} // namespace
