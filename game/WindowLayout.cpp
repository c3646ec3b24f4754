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
#include "game/FormWidgets.h"
#include "game/SpielFlaecheForm.h"
#include "game/TitlePicture.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {
void SetHeight(QWidget* w, int h) {
    w->resize(w->width(), h);
}

// Watches the window for being exposed (shown, restored, uncovered): the moment the game
// repaints its pit. It lives as a child of the window it watches.
class TExposeWatch : public QObject {
public:
    TExposeWatch(QWindow* window, std::function<void()> onExpose)
        : QObject(window), OnExpose(std::move(onExpose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            OnExpose();
        return false;
    }

private:
    std::function<void()> OnExpose;
};

// The largest size of the font whose cell height does not exceed `cell` pixels.
QFont FontOfCellHeight(QFont f, int cell) {
    int size = std::max(1, cell);
    f.setPixelSize(size);
    while (size > 1 && QFontMetrics(f).height() > cell) f.setPixelSize(--size);
    return f;
}

// Every control inside a bordered panel fills the panel's inside.
void FillInside(QFrame* panel) {
    const QRect inside = panel->contentsRect();
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(inside);
}
} // namespace

int TSpielFlaeche_Form::ColumnsFitHeight(int clientWidth) {
    const int panel = clientWidth / 30 * 3 / 2; // the left column's width, a fifth of the right
    return std::max(1, clientWidth - (panel + 1) - panel * 5);
}

QSize TSpielFlaeche_Form::LayoutArea(QSize client) {
    // The widest width whose columns are no higher than the client area. The height the
    // columns need does not grow steadily with the width (it drops where the panels grow), so
    // the search walks down from the full width.
    int w = std::max(1, client.width());
    while (w > 1 && ColumnsFitHeight(w) > client.height()) --w;
    return QSize(w, ColumnsFitHeight(w));
}

void TSpielFlaeche_Form::FormResize() {
    if (!isVisible() || Closing) return;
    // The window is laid out as if its client area were the largest rectangle of the starting
    // proportions inside it, at its top left: every window shape shows the whole game.
    const QSize area = LayoutArea(Ui->Client->size());
    ColumnHeight = area.height();
    // The font follows the client width; every label of the panels uses it. fh is the font's
    // cell height (ascent plus descent), not the height of its letters.
    const int fh = area.width() / 30;
    FontCell = fh;
    setFont(FontOfCellHeight(font(), fh));
    const int panelHeight = fh * 3 / 2;
    // The level display too, so that its digit grows with the font and is never cut.
    for (QFrame* panel : {Ui->PunktePanel, Ui->ReihenPanel, Ui->SteinPanel, Ui->RekordPanel,
                          Ui->DatenPanel, Ui->LevelPanel})
        SetHeight(panel, panelHeight);
    // The left column and the depth gauge in it: twelve inner widths high, eighteen bars of
    // two thirds of the inner width.
    Ui->ScrollBox1->resize(fh * 3 / 2, Ui->ScrollBox1->height());
    Ui->TiefenZeigerPanel->resize(Ui->ScrollBox1->width(), Ui->TiefenZeigerPanel->height());
    const int frame = Ui->TiefenZeigerPanel->frameWidth();
    const int innerWidth = std::max(0, Ui->TiefenZeigerPanel->width() - 2 * frame);
    SetHeight(Ui->TiefenZeigerPanel, innerWidth * 36 / 3 + 2 * frame);
    for (int i = 1; i <= 18; ++i) Ui->DepthPanels[i]->resize(innerWidth, innerWidth * 2 / 3);
    SetHeight(Ui->Panel9, fh / 2);
    for (QFrame* spacer : {Ui->Panel8, Ui->Panel7, Ui->Panel6}) SetHeight(spacer, fh / 3);
    SetHeight(Ui->Panel5, fh / 2);
    SetHeight(Ui->Panel3, fh / 2);
    PlacePitView();
    Ui->ScrollBox2->resize(Ui->PunktePanel->height() * 5, Ui->ScrollBox2->height());
    SetHeight(Ui->HilfePanel, Ui->ScrollBox2->width()); // no border: its client width is its width
    ShowTitlePicture();
    PlaceColumns();
    Ui->SpielFlaeche->Render();
    Ui->SpielFlaeche->Present();
    if (Cycle.PieceFalling()) Cycle.Stein.Draw();
}

void TSpielFlaeche_Form::PlaceColumns() {
    const int ch = ColumnHeight > 0 ? ColumnHeight : Ui->Client->height();
    const int left = Ui->ScrollBox1->width();
    Ui->ScrollBox1->setGeometry(0, 0, left, ch);
    Ui->LevelPanel->setGeometry(0, 0, left, Ui->LevelPanel->height());
    FillInside(Ui->LevelPanel);
    const int gaugeHeight = Ui->TiefenZeigerPanel->height();
    Ui->TiefenZeigerPanel->setGeometry(0, ch - gaugeHeight, left, gaugeHeight);
    // T1 lowest, T18 highest, stacked from the bottom of the gauge's inside.
    const QRect inside = Ui->TiefenZeigerPanel->contentsRect();
    for (int i = 1; i <= 18; ++i) {
        QFrame* bar = Ui->DepthPanels[i];
        bar->move(inside.left(), inside.bottom() + 1 - i * bar->height());
    }

    // The right column after the pit's square, its panels stacked from the top.
    const int right = Ui->ScrollBox2->width();
    Ui->ScrollBox2->setGeometry(left + 1 + ch, 0, right, ch);
    int y = 0;
    const std::initializer_list<QWidget*> stack = {
        Ui->Image2,     Ui->Panel9,      Ui->PunktePanel, Ui->Panel6,      Ui->SteinPanel,
        Ui->Panel7,     Ui->ReihenPanel, Ui->Panel8,      Ui->RekordPanel, Ui->Panel5,
        Ui->HilfePanel, Ui->Panel3,      Ui->DatenPanel};
    for (QWidget* w : stack) {
        w->setGeometry(0, y, right, w->height());
        y += w->height();
    }
    for (QFrame* panel : {Ui->PunktePanel, Ui->SteinPanel, Ui->ReihenPanel, Ui->RekordPanel,
                          Ui->DatenPanel, Ui->HilfePanel})
        FillInside(panel);
    // "Game Over!" stays centred over the pit and grows with the window's font.
    if (Ui->SpielFlaeche->parentWidget() == Ui->Client) {
        const QSize over(std::max(1, 241 * FontCell / DesignFontHeight),
                         std::max(1, 57 * FontCell / DesignFontHeight));
        const QPoint centre = Ui->SpielFlaeche->geometry().center();
        Ui->Game_Over->setGeometry(centre.x() - over.width() / 2 + 1,
                                   centre.y() - over.height() / 2 + 1, over.width(), over.height());
    }
    // The help area's drawing surface follows its size; what it showed is drawn again.
    if (Ui->HilfeFlaeche->Image.size() != Ui->HilfeFlaeche->size()) {
        Ui->HilfeFlaeche->Image = QImage(Ui->HilfeFlaeche->size(), QImage::Format_RGB32);
        Ui->HilfeFlaeche->Image.fill(Qt::black);
        RefreshHelpArea();
    }
}

void TSpielFlaeche_Form::PlacePitView() {
    QWidget* parent = Ui->SpielFlaeche->parentWidget();
    if (parent == Ui->Client) {
        const int ch = ColumnHeight > 0 ? ColumnHeight : Ui->Client->height();
        const QSize size = Ui->SpielFlaeche->FitSize(ch);
        Ui->SpielFlaeche->Layout(QRect(
            QPoint(Ui->ScrollBox1->width() + 1 + (ch - size.width()) / 2, (ch - size.height()) / 2),
            size));
        return;
    }
    // In the detached window: at its corner, as high as the window, and the window wraps it.
    const QSize size = Ui->SpielFlaeche->FitSize(parent->height());
    Ui->SpielFlaeche->Layout(QRect(QPoint(0, 0), size));
    if (parent->size() != size) parent->resize(size);
}

void TSpielFlaeche_Form::ShowTitlePicture() {
    // At its design size, or smaller where the right column is narrower than the picture: as
    // many whole device pixels wide as the column, so that at a density of 1.5 it does not
    // stick out by a third of a pixel.
    const double ratio = devicePixelRatioF();
    const double scale = std::min(DesignScale, std::floor(Ui->ScrollBox2->width() * ratio) /
                                                   (TitlePictureWidth * ratio));
    if (scale != TitleScale || ratio != TitleRatio) {
        TitleScale = scale;
        TitleRatio = ratio;
        Ui->Image2->setPixmap(QPixmap::fromImage(DrawTitlePicture(scale, TitleRatio)));
    }
    // Its row is as high as the picture, so that the panels below it keep within the column.
    SetHeight(Ui->Image2,
              static_cast<int>(std::ceil(Ui->Image2->pixmap().deviceIndependentSize().height())));
}

void TSpielFlaeche_Form::FormPaint() {
    Ui->SpielFlaeche->Present();
    if (Cycle.PieceFalling()) Cycle.Stein.Draw();
}

void TSpielFlaeche_Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TSpielFlaeche_Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle(); window && !window->findChild<TExposeWatch*>()) {
        window->installEventFilter(new TExposeWatch(window, [this] { FormPaint(); }));
        connect(window, &QWindow::screenChanged, this, [this] {
            ShowTitlePicture();
            FormResize();
        });
    }
    if (!focusWidget()) Ui->Client->setFocus(Qt::OtherFocusReason);
    FormResize();
}
