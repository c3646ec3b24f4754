// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling of the main window with its width, and putting the pit back on the screen.
//
// The three columns are placed by hand, left to right: the left column at the window's left
// edge, the pit view in a square of the columns' height to the right of the left column (the
// pit centred in it), and the right column after that square.
//
// Pixel density: sizes here are device-independent pixels. The pit view renders its picture at
// device pixels (its size times the device pixel ratio) and tags it, so on a dense screen the
// pit stays sharp while the figures below stay as they are; when the window moves to a screen
// of another density the pit is rendered again and the title picture redrawn.
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "pictures/TitlePicture.h"
#include "windows/ScreenFit.h"

#include <QFontMetrics>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
constexpr int DesignClientWidth = 835; // a 843-pixel window less its borders
constexpr int NarrowestWindow = 600;   // the screen fit never makes the window narrower

void SetHeight(QWidget* w, int h) {
    w->resize(w->width(), h);
}

// The largest size of the font whose cell height does not exceed `cell` pixels, searched from
// near the answer (Arial's cell is about a tenth more than its size).
QFont FontOfCellHeight(QFont f, int cell) {
    const int largest = std::max(1, cell);
    const auto cellOf = [&f](int size) {
        QFont measured = f;
        measured.setPixelSize(size);
        return QFontMetrics(measured).height();
    };
    int size = std::clamp(cell * 10 / 11, 1, largest);
    if (cellOf(size) <= cell) {
        while (size < largest && cellOf(size + 1) <= cell) ++size;
    } else {
        while (size > 1 && cellOf(size - 1) > cell) --size;
        if (size > 1) --size;
    }
    f.setPixelSize(size);
    return f;
}

// Every control inside a bordered panel fills the panel's inside.
void FillInside(QFrame* panel) {
    const QRect inside = panel->contentsRect();
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(inside);
}
} // namespace

int TFormLayout::ColumnsFitHeight(int clientWidth) {
    const int panel = clientWidth / 30 * 3 / 2; // the left column's width, a fifth of the right
    return std::max(1, clientWidth - (panel + 1) - panel * 5);
}

QSize TFormLayout::LayoutArea(QSize client) {
    // The widest width whose columns are no higher than the client area. The height the
    // columns need does not grow steadily with the width (it drops where the panels grow), so
    // the search walks down from the full width.
    int w = std::max(1, client.width());
    while (w > 1 && ColumnsFitHeight(w) > client.height()) --w;
    return QSize(w, ColumnsFitHeight(w));
}

void TFormLayout::SetDensity(double logicalDpi) {
    DesignScale = logicalDpi / 120.0;
    FontCell = Design(DesignFontHeight);
}

int TFormLayout::Design(int designPixels) const {
    return DesignPixels(designPixels, DesignScale);
}

void TFormLayout::TakeDesignSize() {
    // The design size: 835 pixels wide at 120 dpi, and as high as the three columns need.
    const int clientWidth = Design(DesignClientWidth);
    Window.resize(clientWidth,
                  Window.menuBar()->sizeHint().height() + ColumnsFitHeight(clientWidth));
    if (const QScreen* s = Window.screen()) FitToScreen(s->availableGeometry());
    Window.layout()->activate(); // the client area takes its size now, before the pit is laid out
    // Laid out for that size at once, as the window will be shown: the title picture, the help
    // area and the pit are drawn once, not first at their design sizes.
    Resize();
}

void TFormLayout::FitToScreen(QRect available) {
    if (available.isEmpty()) return;
    const QSize window = Window.frameGeometry().size();
    if (available.height() - 50 < window.height() || available.width() - 50 < window.width()) {
        // A screen that is short but wide must not make the window wider: it only ever
        // shrinks, to 100 pixels less than the screen is wide, but not below 600; its height
        // follows, to the height at which the columns fit the new width.
        const int fitted = std::max(available.width() - 100, NarrowestWindow);
        if (fitted < Window.width())
            Window.resize(fitted, Window.menuBar()->sizeHint().height() + ColumnsFitHeight(fitted));
    }
    // The whole window on the screen, its title bar and menu bar included: a window whose frame
    // is still higher (or wider) than the free area is cut to it, and the layout fits the
    // columns into what is left.
    const QSize border = FrameOf(&Window).size() - Window.size();
    const QSize room = available.size() - border;
    if (Window.width() > room.width() || Window.height() > room.height())
        Window.resize(std::min(Window.width(), room.width()),
                      std::min(Window.height(), room.height()));
    if (!available.contains(FrameOf(&Window))) MoveInside(&Window, available);
}

void TFormLayout::Resize() {
    // The window is laid out as if its client area were the largest rectangle of the starting
    // proportions inside it, at its top left: every window shape shows the whole game.
    const QSize area = LayoutArea(Ui.Client->size());
    ColumnHeight = area.height();
    // The font follows the client width; every label of the panels uses it. fh is the font's
    // cell height (ascent plus descent), not the height of its letters.
    const int fh = area.width() / 30;
    FontCell = fh;
    Window.setFont(FontOfCellHeight(Window.font(), fh));
    const int panelHeight = fh * 3 / 2;
    // The level display too, so that its digit grows with the font and is never cut.
    for (QFrame* panel : {Ui.PunktePanel, Ui.ReihenPanel, Ui.SteinPanel, Ui.RekordPanel,
                          Ui.DatenPanel, Ui.LevelPanel})
        SetHeight(panel, panelHeight);
    // The left column and the depth gauge in it: twelve inner widths high, eighteen bars of
    // two thirds of the inner width.
    Ui.ScrollBox1->resize(fh * 3 / 2, Ui.ScrollBox1->height());
    Ui.TiefenZeigerPanel->resize(Ui.ScrollBox1->width(), Ui.TiefenZeigerPanel->height());
    const int frame = Ui.TiefenZeigerPanel->frameWidth();
    const int innerWidth = std::max(0, Ui.TiefenZeigerPanel->width() - 2 * frame);
    SetHeight(Ui.TiefenZeigerPanel, innerWidth * 36 / 3 + 2 * frame);
    for (int i = 1; i <= 18; ++i) Ui.DepthPanels[i]->resize(innerWidth, innerWidth * 2 / 3);
    SetHeight(Ui.Panel9, fh / 2);
    for (QFrame* spacer : {Ui.Panel8, Ui.Panel7, Ui.Panel6}) SetHeight(spacer, fh / 3);
    SetHeight(Ui.Panel5, fh / 2);
    SetHeight(Ui.Panel3, fh / 2);
    PlacePitView();
    Ui.ScrollBox2->resize(Ui.PunktePanel->height() * 5, Ui.ScrollBox2->height());
    SetHeight(Ui.HilfePanel, Ui.ScrollBox2->width()); // no border: its client width is its width
    ShowTitlePicture();
    PlaceColumns();
}

void TFormLayout::PlaceColumns() {
    const int ch = ColumnHeight > 0 ? ColumnHeight : Ui.Client->height();
    const int left = Ui.ScrollBox1->width();
    Ui.ScrollBox1->setGeometry(0, 0, left, ch);
    Ui.LevelPanel->setGeometry(0, 0, left, Ui.LevelPanel->height());
    FillInside(Ui.LevelPanel);
    const int gaugeHeight = Ui.TiefenZeigerPanel->height();
    Ui.TiefenZeigerPanel->setGeometry(0, ch - gaugeHeight, left, gaugeHeight);
    // T1 lowest, T18 highest, stacked from the bottom of the gauge's inside.
    const QRect inside = Ui.TiefenZeigerPanel->contentsRect();
    for (int i = 1; i <= 18; ++i) {
        QFrame* bar = Ui.DepthPanels[i];
        bar->move(inside.left(), inside.bottom() + 1 - i * bar->height());
    }

    // The right column after the pit's square, its panels stacked from the top.
    const int right = Ui.ScrollBox2->width();
    Ui.ScrollBox2->setGeometry(left + 1 + ch, 0, right, ch);
    int y = 0;
    const std::initializer_list<QWidget*> stack = {
        Ui.Image2,     Ui.Panel9,      Ui.PunktePanel, Ui.Panel6,      Ui.SteinPanel,
        Ui.Panel7,     Ui.ReihenPanel, Ui.Panel8,      Ui.RekordPanel, Ui.Panel5,
        Ui.HilfePanel, Ui.Panel3,      Ui.DatenPanel};
    for (QWidget* w : stack) {
        w->setGeometry(0, y, right, w->height());
        y += w->height();
    }
    for (QFrame* panel : {Ui.PunktePanel, Ui.SteinPanel, Ui.ReihenPanel, Ui.RekordPanel,
                          Ui.DatenPanel, Ui.HilfePanel})
        FillInside(panel);
    // The help area's drawing surface follows its size; what it showed is drawn again.
    if (Ui.HilfeFlaeche->Image.size() != Ui.HilfeFlaeche->size()) {
        Ui.HilfeFlaeche->Image = QImage(Ui.HilfeFlaeche->size(), QImage::Format_RGB32);
        Ui.HilfeFlaeche->Image.fill(Qt::black);
        if (HelpAreaResized) HelpAreaResized();
    }
}

void TFormLayout::PlacePitView() {
    QWidget* parent = Ui.SpielFlaeche->parentWidget();
    if (parent == Ui.Client) {
        const int ch = ColumnHeight > 0 ? ColumnHeight : Ui.Client->height();
        const QSize size = Ui.PitPicture->FitSize(ch);
        Ui.SpielFlaeche->Layout(QRect(
            QPoint(Ui.ScrollBox1->width() + 1 + (ch - size.width()) / 2, (ch - size.height()) / 2),
            size));
        Ui.Game_Over->setFont(Window.font());
    } else {
        // In the detached window: at its corner, as high as the window, and the window wraps
        // it.
        const QSize size = Ui.PitPicture->FitSize(parent->height());
        Ui.SpielFlaeche->Layout(QRect(QPoint(0, 0), size));
        if (parent->size() != size) parent->resize(size);
    }
    // "Game Over!" stays centred over the pit and grows with the main window's font; it goes
    // with the pit view into the detached window.
    const QSize over(std::max(1, 241 * FontCell / DesignFontHeight),
                     std::max(1, 57 * FontCell / DesignFontHeight));
    const QPoint centre = Ui.SpielFlaeche->rect().center();
    Ui.Game_Over->setGeometry(centre.x() - over.width() / 2 + 1, centre.y() - over.height() / 2 + 1,
                              over.width(), over.height());
}

void TFormLayout::ShowTitlePicture() {
    // At its design size, or smaller where the right column is narrower than the picture: as
    // many whole device pixels wide as the column, so that at a density of 1.5 it does not
    // stick out by a third of a pixel.
    const double ratio = Window.devicePixelRatioF();
    const double scale = std::min(DesignScale, std::floor(Ui.ScrollBox2->width() * ratio) /
                                                   (TitlePictureWidth * ratio));
    if (scale != TitleScale || ratio != TitleRatio) {
        TitleScale = scale;
        TitleRatio = ratio;
        Ui.Image2->setPixmap(QPixmap::fromImage(DrawTitlePicture(scale, TitleRatio)));
    }
    // Its row is as high as the picture, so that the panels below it keep within the column.
    SetHeight(Ui.Image2,
              static_cast<int>(std::ceil(Ui.Image2->pixmap().deviceIndependentSize().height())));
}
