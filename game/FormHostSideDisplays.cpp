// SPDX-License-Identifier: GPL-3.0-or-later
// The depth gauge, the next-piece preview and the error display.
#include "game/FormHost.h"
#include "game/FormWidgets.h"
#include "model/Daten.h"
#include "model/GameCycle.h"
#include "render/SideDisplay.h"

namespace {

// The help area's picture at the paint box's size; a new or resized one starts black.
QImage& HelpImage(TPaintBox* box) {
    if (box->Image.size() != box->size() || box->Image.format() != QImage::Format_RGB32) {
        box->Image = QImage(box->size(), QImage::Format_RGB32);
        box->Image.fill(Qt::black);
    }
    return box->Image;
}

} // namespace

void TFormHost::ShowDepthGauge(int32_t n) {
    // The bars stand on the gauge's inner bottom edge, each on top of the one below, so the
    // visible ones always form one column with bar 1 lowest.
    const QRect inner = Ui.TiefenZeigerPanel->contentsRect();
    int32_t top = inner.y() + inner.height();
    for (int32_t i = 1; i <= 18; ++i) {
        QFrame* bar = Ui.DepthPanels[i];
        top -= bar->height();
        if (i <= n) {
            bar->setGeometry(inner.x(), top, inner.width(), bar->height());
            bar->show();
        } else {
            bar->hide();
        }
    }
}

void TFormHost::DrawPreview(int32_t pieceIndex) {
    TPieceShape shape;
    TDaten::Hole_Daten(static_cast<uint8_t>(pieceIndex), shape);
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::DrawPreview(canvas, shape, Cycle.Settings.Breite, Cycle.Settings.Hoehe);
    Ui.HilfeFlaeche->update();
}

void TFormHost::DrawErrorGrid() {
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::DrawErrorGrid(canvas, Cycle.Settings.Breite, Cycle.Settings.Hoehe);
    Ui.HilfeFlaeche->update();
}

void TFormHost::Fehler_Ausgabe() {
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::DrawErrorCells(canvas, Cycle.Pit(), Cycle.Settings.Breite, Cycle.Settings.Hoehe,
                                Cycle.Settings.Tiefe, Cycle.Settings.DepthColours);
    Ui.HilfeFlaeche->update();
}

void TFormHost::RefreshHelpArea() {
    if (Cycle.Settings.FehlerAnzeige) {
        DrawErrorGrid();
        Fehler_Ausgabe();
        return;
    }
    ClearHelpArea();
    if (Cycle.Settings.Vorschau && Cycle.GameStarted()) DrawPreview(Cycle.NextIndex());
}

void TFormHost::ShowErrorCells() {
    Fehler_Ausgabe();
}

void TFormHost::ClearHelpArea() {
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::ClearArea(canvas);
    Ui.HilfeFlaeche->update();
}
