// Every window shape shows the whole game: the layout scales with the largest rectangle of the
// starting proportions inside the client area; "Game Over!" follows the pit; the help area is
// drawn again after a resize; a small screen gets a window that fits it.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "render/Colour.h"

namespace {

struct ShapeCase {
    const char* name;
    int width, height;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class WindowShapes : public ShownFormTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Where a widget lies in the client area's coordinates.
    QRect InClient(QWidget* w) { return QRect(w->mapTo(W().Client, QPoint(0, 0)), w->size()); }
};

TEST_P(WindowShapes, ShowEveryPanelAndThePitInsideTheClientArea) {
    ResizeClient(GetParam().width, GetParam().height);
    ASSERT_EQ(W().Client->size(), QSize(GetParam().width, GetParam().height));
    const QRect client = W().Client->rect();
    const QSize area = TFormAccess::LayoutArea(client.size());
    for (QWidget* w : std::initializer_list<QWidget*>{
             W().LevelPanel, W().TiefenZeigerPanel, W().SpielFlaeche, W().Image2, W().PunktePanel,
             W().SteinPanel, W().ReihenPanel, W().RekordPanel, W().HilfePanel, W().DatenPanel}) {
        SCOPED_TRACE(w->metaObject()->className() + std::string(" ") +
                     w->objectName().toStdString() + " at " + std::to_string(InClient(w).y()));
        EXPECT_TRUE(client.contains(InClient(w))) << InClient(w).bottom();
    }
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
                      ShapeCase{"Small400x300", 400, 300}, ShapeCase{"Narrow500x900", 500, 900}),
    RowName);

TEST(LayoutArea, KeepsTheStartingProportionsAndIsTheLargestThatFits) {
    EXPECT_EQ(TFormAccess::LayoutArea(QSize(835, 594)), QSize(835, 594));
    EXPECT_EQ(TFormAccess::LayoutArea(QSize(835, 2000)), QSize(835, 594));
    for (const QSize client : {QSize(1200, 400), QSize(400, 300), QSize(3000, 700)}) {
        const QSize area = TFormAccess::LayoutArea(client);
        EXPECT_LE(area.height(), client.height());
        for (int w = area.width() + 1; w <= client.width(); ++w)
            ASSERT_GT(TFormAccess::ColumnsFitHeight(w), client.height()) << w;
    }
}

TEST_F(ShownFormTest, GameOverStaysCentredOverThePitAndGrowsWithTheFont) {
    C().Settings.Breite = 3;
    C().Settings.Hoehe = 3;
    C().NewGame();
    C().Timer1.SetEnabled(false);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) Pit().Occupy(x, y, 1);
    C().NextPiece();
    ASSERT_TRUE(W().Game_Over->isVisible());
    for (const QSize size : {QSize(835, 594), QSize(1280, 1000), QSize(500, 400)}) {
        ResizeClient(size.width(), size.height());
        SCOPED_TRACE(size.width());
        const QPoint pit = W().SpielFlaeche->geometry().center();
        const QPoint over = W().Game_Over->geometry().center();
        EXPECT_LE(std::abs(pit.x() - over.x()), 1);
        EXPECT_LE(std::abs(pit.y() - over.y()), 1);
        EXPECT_NEAR(W().Game_Over->width(), 241.0 * TFormAccess::FontCell(F()) / 27, 1.0);
        EXPECT_TRUE(W().SpielFlaeche->geometry().contains(W().Game_Over->geometry()));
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
    EXPECT_FALSE(C().Timer1.Enabled());
    EXPECT_FALSE(Timer1().isActive());
    Clock.Advance(30000);
    Form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(C().Timer1.Enabled());
    EXPECT_TRUE(Timer1().isActive());
    EXPECT_EQ(C().TickStart, Clock.Now);
}

} // namespace
