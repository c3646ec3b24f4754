// The depth gauge, the next-piece preview and the error display.
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "model/Daten.h"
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

// The whole help area black.
void ClearHelpArea(TPaintBox* box) {
    TCanvas canvas(HelpImage(box));
    SideDisplay::ClearArea(canvas);
    box->update();
}

} // namespace

void TSpielFlaeche_Form::ShowDepthGauge(int32_t n) {
    // The bars stand on the gauge's inner bottom edge, each on top of the one below, so the
    // visible ones always form one column with bar 1 lowest.
    const QRect inner = Ui->TiefenZeigerPanel->contentsRect();
    int32_t top = inner.y() + inner.height();
    for (int32_t i = 1; i <= 18; ++i) {
        QFrame* bar = Ui->DepthPanels[i];
        top -= bar->height();
        if (i <= n) {
            bar->setGeometry(inner.x(), top, inner.width(), bar->height());
            bar->show();
        } else {
            bar->hide();
        }
    }
}

void TSpielFlaeche_Form::DrawPreview(int32_t pieceIndex) {
    TPieceShape shape;
    TDaten::Hole_Daten(static_cast<uint8_t>(pieceIndex), shape);
    TCanvas canvas(HelpImage(Ui->HilfeFlaeche));
    SideDisplay::DrawPreview(canvas, shape, Settings.Breite, Settings.Hoehe);
    Ui->HilfeFlaeche->update();
}

void TSpielFlaeche_Form::DrawErrorGrid() {
    TCanvas canvas(HelpImage(Ui->HilfeFlaeche));
    SideDisplay::DrawErrorGrid(canvas, Settings.Breite, Settings.Hoehe);
    Ui->HilfeFlaeche->update();
}

void TSpielFlaeche_Form::Fehler_Ausgabe() {
    TCanvas canvas(HelpImage(Ui->HilfeFlaeche));
    SideDisplay::DrawErrorCells(canvas, Cycle.Pit, Settings.Breite, Settings.Hoehe, Settings.Tiefe,
                                Ui->SpielFlaeche->DepthColours);
    Ui->HilfeFlaeche->update();
}

void TSpielFlaeche_Form::RefreshHelpArea() {
    if (Settings.FehlerAnzeige) {
        DrawErrorGrid();
        Fehler_Ausgabe();
        return;
    }
    ClearHelpArea(Ui->HilfeFlaeche);
    if (Settings.Vorschau && Cycle.GameStarted) DrawPreview(Cycle.NextIndex);
}

void TSpielFlaeche_Form::ShowErrorCells() {
    Fehler_Ausgabe();
}

void TSpielFlaeche_Form::mFehlerClick() {
    Settings.FehlerAnzeige = Menus->mFehlerHilfe->isChecked();
    if (!Settings.FehlerAnzeige) {
        ClearHelpArea(Ui->HilfeFlaeche);
        return;
    }
    // The cells follow with the next landing or the next new game.
    DrawErrorGrid();
    Settings.Vorschau = false;
    Menus->ShowSettings(Settings);
}

void TSpielFlaeche_Form::mVorschauenClick() {
    Settings.Vorschau = Menus->mVorschauen->isChecked();
    ClearHelpArea(Ui->HilfeFlaeche);
    // The preview itself appears when the next piece is chosen.
    if (Settings.Vorschau) {
        Settings.FehlerAnzeige = false;
        Menus->ShowSettings(Settings);
    }
}
