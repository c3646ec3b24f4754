// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window at their design sizes, and their colours.
#include "game/FormWidgets.h"
#include "game/FormLayout.h"
#include "game/TitleLabel.h"
#include "render/Colour.h"
#include "windows/Look.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {
const QColor HelpOrange(0xFF, 0x80, 0x00); // the help area's colour $0080FF

// The narrowest layout a player can drag the window to: its font cell is 12 pixels, a 10-pixel
// Arial whose capitals stand 7 pixels high, the least at which the panels can still be read.
constexpr int NarrowestLayout = 12 * 30;

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

// "Border width 3, single border": a raised frame with three pixels inside it.
QFrame* MakeBorderedPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setContentsMargins(3, 3, 3, 3);
    return panel;
}

// "Raised inner bevel, single border", black inside.
QFrame* MakeBevelPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    SetBackground(panel, Qt::black);
    return panel;
}

// A spacer between the panels of the right column.
QFrame* MakeSpacer(QWidget* parent) {
    auto* spacer = new QFrame(parent);
    spacer->setFrameStyle(QFrame::NoFrame);
    return spacer;
}

// A transparent label showing plain text, never markup.
QLabel* MakeLabel(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel* MakeValue(QWidget* parent, Qt::Alignment align) {
    return MakeLabel(QStringLiteral("0"), parent, align);
}

void SetHeight(QWidget* w, int h) {
    w->resize(w->width(), h);
}
} // namespace

void TFormWidgets::Build(QMainWindow& window, const TFormLayout& layout, const TPitGrid& pit) {
    window.setPalette(BlackAndOrange(window.palette()));
    window.setAutoFillBackground(true);
    window.setFont(ArialOf(layout.FontCell));

    // The menu bar keeps the desktop's colours and font: the window's font grows with its width.
    // Its titles go without shaping, like the window's text and like the Windows original's
    // menu bar, which did not kern either: no shaping plan is made before the first frame.
    QMenuBar* menus = window.menuBar();
    menus->setPalette(QApplication::palette());
    menus->setAutoFillBackground(true);
    QFont barFont = QApplication::font();
    barFont.setFamilies(barFont.families().isEmpty() ? QStringList{barFont.family()}
                                                     : barFont.families());
    if (barFont.pointSizeF() > 0)
        barFont.setPointSizeF(barFont.pointSizeF());
    else
        barFont.setPixelSize(barFont.pixelSize());
    barFont.setWeight(barFont.weight());
    barFont.setStyleStrategy(QFont::PreferNoShaping);
    menus->setFont(barFont);

    Client = new QWidget(&window);
    // The client area holds the focus, so the menu bar gives it back after a menu closes.
    Client->setFocusPolicy(Qt::StrongFocus);
    Client->setMinimumSize(NarrowestLayout, TFormLayout::ColumnsFitHeight(NarrowestLayout));
    window.setCentralWidget(Client);

    // The left column: the level at the top, the depth gauge at the bottom.
    ScrollBox1 = new QWidget(Client);
    ScrollBox1->resize(layout.Design(65), layout.Design(614));
    LevelPanel = MakeBorderedPanel(ScrollBox1);
    SetHeight(LevelPanel, layout.Design(37));
    Level_ = MakeValue(LevelPanel, Qt::AlignHCenter);
    TiefenZeigerPanel = MakeBevelPanel(ScrollBox1);
    SetHeight(TiefenZeigerPanel, layout.Design(404));
    for (int i = 1; i <= 18; ++i) {
        auto* bar = new QFrame(TiefenZeigerPanel);
        bar->setObjectName(QStringLiteral("T%1").arg(i));
        bar->resize(layout.Design(57), layout.Design(22));
        bar->hide();
        DepthPanels[i] = bar;
    }

    // The pit view between the columns draws the game's pit.
    PitPicture = std::make_unique<TPitRenderer>(pit);
    SpielFlaeche = new TSpielFlaeche(Client);
    SpielFlaeche->resize(layout.Design(546), layout.Design(614));

    // The right column, from the top.
    ScrollBox2 = new QWidget(Client);
    ScrollBox2->resize(layout.Design(224), layout.Design(614));
    Image2 = new TTitleLabel(ScrollBox2);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->resize(layout.Design(224), layout.Design(60));
    auto status = [this, &layout](QFrame*& panel, QLabel*& caption, QLabel*& value,
                                  const char* text, int designHeight) {
        panel = MakeBorderedPanel(ScrollBox2);
        SetHeight(panel, layout.Design(designHeight));
        caption = MakeLabel(QString::fromUtf8(text), panel, Qt::AlignLeft);
        value = MakeValue(panel, Qt::AlignRight);
    };
    auto spacer = [this, &layout](QFrame*& panel, int designHeight) {
        panel = MakeSpacer(ScrollBox2);
        SetHeight(panel, layout.Design(designHeight));
    };
    spacer(Panel9, 20);
    status(PunktePanel, PunkteText, Punkte, "Punkte:", 39);
    spacer(Panel6, 10);
    status(SteinPanel, SteineText, Steine, "Steine:", 39);
    spacer(Panel7, 10);
    status(ReihenPanel, ReihenText, Reihen, "Reihen:", 39);
    spacer(Panel8, 10);
    status(RekordPanel, RekordText, Rekord, "Rekord:", 38);
    spacer(Panel5, 20);
    HilfePanel = MakeBevelPanel(ScrollBox2);
    SetHeight(HilfePanel, layout.Design(244));
    HilfeFlaeche = new TPaintBox(HilfePanel);
    SetBackground(HilfeFlaeche, HelpOrange);
    HilfeFlaeche->setFont(ArialOf(layout.Design(TFormLayout::DesignFontHeight)));
    QPalette helpPal = HilfeFlaeche->palette();
    helpPal.setColor(QPalette::WindowText, HelpOrange);
    HilfeFlaeche->setPalette(helpPal);
    spacer(Panel3, 20);
    DatenPanel = MakeBorderedPanel(ScrollBox2);
    SetHeight(DatenPanel, layout.Design(38));
    SetBackground(DatenPanel, Qt::black);
    DatenText = MakeLabel(QString(), DatenPanel, Qt::AlignHCenter);

    // Over the pit, hidden until a game ends. It is the pit view's: it goes with the pit into
    // the detached toolbar window and back, in its own colours and font.
    Game_Over = MakeLabel(QStringLiteral("Game Over!"), SpielFlaeche, Qt::AlignHCenter);
    Game_Over->setObjectName(QStringLiteral("Game_Over"));
    Game_Over->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Game_Over->setLineWidth(2);
    Game_Over->setPalette(BlackAndOrange(Game_Over->palette()));
    Game_Over->setAutoFillBackground(true);
    Game_Over->setFont(window.font());
    // A click on the sign is a click on the pit: its menu, a double click for toolbar mode.
    Game_Over->setAttribute(Qt::WA_TransparentForMouseEvents);
    Game_Over->setGeometry(layout.Design(216) - layout.Design(65), layout.Design(217),
                           layout.Design(241), layout.Design(57));
    Game_Over->hide();
}

void TFormWidgets::ShowDepthColours(const TDepthColours& colours) {
    for (int i = 1; i <= 18; ++i)
        SetBackground(DepthPanels[i], QColor::fromRgb(ToQRgb(colours[i])));
}
