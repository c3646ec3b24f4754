// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog: its components at their design places, and its handlers.
#include "windows/FarbenDialog.h"

#include "model/DosPalette.h"
#include "render/Colour.h"
#include "windows/ColourPanel.h"
#include "windows/Look.h"
#include "windows/ScreenFit.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <span>

const std::array<uint32_t, 18> TFarbenDialog::WindowsColours = {
    0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF80, 0x00FF00, // row 1
    0xFF0000, 0xFF8000, 0xFFFF00, 0x40FF00, 0x008000, 0x408000, // row 2
    0xA00000, 0x800040, 0x400040, 0x800080, 0xFF00FF, 0x8000FF, // row 3
};

namespace {

// The client area at 120 dpi: the 292 x 485 window less a 3-pixel dialog frame and the
// 24-pixel caption.
constexpr int DesignClientWidth = 286;
constexpr int DesignClientHeight = 455;
constexpr int DesignLeft = 528, DesignTop = 131;
constexpr int DesignTextHeight = 27, DesignButtonTextHeight = 17;
constexpr int PanelWidth = 33, PanelHeight = 23;
constexpr int MarkedBevelWidth = 3;

// "Raised inner bevel, single border", black: the depth column and the two palette groups.
const TPanelLook GroupLook{0x000000, TBevel::None, 0, TBevel::Raised, true};
// An ordinary panel: raised outer bevel of width 1.
TPanelLook PanelLook(uint32_t color) {
    return {color, TBevel::Raised, 1, TBevel::None, false};
}
} // namespace

TFarbenDialog::TFarbenDialog(const TDepthColours& depthColours, double scale, QWidget* parent,
                             const QRect& available)
    : QDialog(parent), DepthColours(depthColours) {
    const QRect area = available.isEmpty() ? AvailableArea(parent) : available;
    Scale = FittedScale(scale, QSize(DesignClientWidth, DesignClientHeight), area);
    ChooseColour = [this](uint32_t initial) -> std::optional<uint32_t> {
        // Qt's chooser speaks German through the translations the program has loaded.
        const QColor chosen = QColorDialog::getColor(QColor::fromRgb(ToQRgb(initial)), this);
        if (!chosen.isValid()) return std::nullopt;
        return FromQRgb(chosen.rgb());
    };
    setWindowTitle(QStringLiteral("Farbenauswahl"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    BuildComponents();
    // The designed place on the screen the dialog opens on, as long as it lies on it whole.
    const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = s ? s->geometry().topLeft() : QPoint();
    move(origin + QPoint(Design(DesignLeft), Design(DesignTop)));
    MoveInside(this, area);
    FormCreate();
}

int TFarbenDialog::Design(int designPixels) const {
    return DesignPixels(designPixels, Scale);
}

void TFarbenDialog::BuildComponents() {
    setFixedSize(Design(DesignClientWidth), Design(DesignClientHeight));
    SetDialogLook(*this, Design(DesignTextHeight));

    // A panel at design place (x, y) and size (w, h); inside a bordered group the place is
    // counted from the inside of its border.
    auto place = [this](QWidget* w, int x, int y, int width, int height) {
        const int border = qobject_cast<TColourPanel*>(w->parentWidget()) ? SingleBorderWidth : 0;
        w->setGeometry(border + Design(x), border + Design(y), Design(width), Design(height));
    };

    TiefenZeigerPanel = new TColourPanel(GroupLook, this);
    place(TiefenZeigerPanel, 7, 5, 41, 440);
    connect(TiefenZeigerPanel, &TColourPanel::Click, this, &TFarbenDialog::FarbKlick);
    for (int i = 1; i <= 18; ++i) {
        T[i] = new TColourPanel(PanelLook(0), TiefenZeigerPanel);
        T[i]->setObjectName(QStringLiteral("T%1").arg(i));
        place(T[i], 2, 411 - 24 * (i - 1), PanelWidth, PanelHeight);
        connect(T[i], &TColourPanel::Click, this, &TFarbenDialog::Aendern);
    }

    auto label = [this, &place](const char* text, int x, int y, int w, int h) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(l, x, y, w, h);
        return l;
    };
    // A palette group with its panels in rows of six.
    auto paletteGroup = [this, &place](int y, int h, auto& panels, const auto& colours) {
        auto* group = new TColourPanel(GroupLook, this);
        place(group, 64, y, 207, h);
        for (size_t k = 0; k < panels.size(); ++k) {
            panels[k] = new TColourPanel(PanelLook(colours[k]), group);
            place(panels[k], 3 + 33 * int(k % 6), 3 + 23 * int(k / 6), PanelWidth, PanelHeight);
            connect(panels[k], &TColourPanel::Click, this, &TFarbenDialog::FarbKlick);
        }
        return group;
    };
    Label1 = label("Dos-Farben", 88, 8, 144, 32);
    Panel31 = paletteGroup(48, 55, DosPanels, std::span(DosPalette).subspan<1, 12>());
    Label2 = label("Windows-Farben", 64, 112, 207, 32);
    Panel11 = paletteGroup(144, 78, WinPanels, WindowsColours);

    auto button = [this, &place](const char* text, int x, int y, int w, int h) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setFont(ArialOf(Design(DesignButtonTextHeight)));
        place(b, x, y, w, h);
        return b;
    };
    FarbButton = button("&Eigene Farbe...", 68, 257, 199, 25);
    Button1 = button("O&riginalfarben", 68, 297, 199, 25);
    OKButton = button("&OK", 128, 360, 105, 33);
    AbbruchButton = button("&Abbruch", 128, 408, 105, 33);
    connect(FarbButton, &QPushButton::clicked, this, &TFarbenDialog::OriginalfarbenClick);
    connect(Button1, &QPushButton::clicked, this, &TFarbenDialog::OriginalfarbenClick);
    connect(OKButton, &QPushButton::clicked, this, &TFarbenDialog::OKButtonClick);
    connect(AbbruchButton, &QPushButton::clicked, this, &TFarbenDialog::AbbruchButtonClick);
}

TDepthColours TFarbenDialog::Colours() const {
    TDepthColours colours{};
    for (int i = 1; i <= 18; ++i) colours[i] = T[i]->Color();
    return colours;
}

void TFarbenDialog::FormCreate() {
    SelectedPanel = nullptr;
    Aendern(T[1]);
}

void TFarbenDialog::FormActivate() {
    for (int i = 1; i <= 18; ++i) T[i]->SetColor(DepthColours[i]);
}

void TFarbenDialog::Aendern(TColourPanel* sender) {
    if (sender == SelectedPanel) return;
    if (SelectedPanel) UnmarkPanel(SelectedPanel);
    SelectedPanel = sender;
    MarkPanel(sender);
}

void TFarbenDialog::FarbKlick(TColourPanel* sender) {
    if (SelectedPanel) SelectedPanel->SetColor(sender->Color());
}

void TFarbenDialog::OriginalfarbenClick() {
    if (!SelectedPanel || !ChooseColour) return;
    if (const std::optional<uint32_t> chosen = ChooseColour(LastChosen)) {
        LastChosen = *chosen & 0x00FFFFFFu;
        SelectedPanel->SetColor(LastChosen);
    }
}

void TFarbenDialog::OKButtonClick() {
    accept();
}

void TFarbenDialog::AbbruchButtonClick() {
    reject();
}

void TFarbenDialog::MarkPanel(TColourPanel* panel) {
    panel->SetBevelOuter(TBevel::Lowered, MarkedBevelWidth);
}

void TFarbenDialog::UnmarkPanel(TColourPanel* panel) {
    panel->SetBevelOuter(TBevel::Raised, 1);
}

void TFarbenDialog::showEvent(QShowEvent* event) {
    // A new showing: the chooser starts from black again, and the panels take the pit's
    // colours at once, even where no window manager ever activates the dialog.
    LastChosen = 0;
    RefillOnActivate = false;
    FormActivate();
    QDialog::showEvent(event);
}

bool TFarbenDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // The window that takes over is already the active one. Our own colour chooser and
        // other programs do not count: coming back from them keeps the player's changes.
        const QWidget* now = QApplication::activeWindow();
        RefillOnActivate = now && !IsOwnWindow(now);
    } else if (event->type() == QEvent::WindowActivate && RefillOnActivate) {
        RefillOnActivate = false;
        FormActivate();
    }
    return QDialog::event(event);
}

bool TFarbenDialog::IsOwnWindow(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}
