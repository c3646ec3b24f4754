// What the menu items do: the game settings and switches they set, and the commands they give.
#include "game/FormHost.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"

#include <QMenu>

void TSpielFlaeche_Form::BuildMenus() {
    Ui->Menus = new TGameMenus(*this);
    auto on = [this](QAction* item, void (TSpielFlaeche_Form::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Ui->Menus->Neu, &TSpielFlaeche_Form::NeuClick);
    on(Ui->Menus->Pause1, &TSpielFlaeche_Form::Pause1Click);
    on(Ui->Menus->Highscore1, &TSpielFlaeche_Form::Highscore1Click);
    on(Ui->Menus->Highscorelschen1, &TSpielFlaeche_Form::Highscorelschen1Click);
    on(Ui->Menus->Ende1, &TSpielFlaeche_Form::Ende1Click);
    connect(Ui->Menus, &TGameMenus::Chosen, this, &TSpielFlaeche_Form::SetSetting);
    on(Ui->Menus->mVorschauen, &TSpielFlaeche_Form::mVorschauenClick);
    on(Ui->Menus->mFehlerHilfe, &TSpielFlaeche_Form::mFehlerClick);
    on(Ui->Menus->mTon, &TSpielFlaeche_Form::mTonClick);
    on(Ui->Menus->mWertung, &TSpielFlaeche_Form::mWertungClick);
    on(Ui->Menus->FarbVerlauf, &TSpielFlaeche_Form::FarbVerlaufClick);
    on(Ui->Menus->Farben, &TSpielFlaeche_Form::FarbenClick);
    on(Ui->Menus->Tasten, &TSpielFlaeche_Form::TastenClick);
    on(Ui->Menus->Animation1, &TSpielFlaeche_Form::AnimationClick);
    on(Ui->Menus->Toolbar, &TSpielFlaeche_Form::ShowToolbarMode);
    on(Ui->Menus->DosLaden, &TSpielFlaeche_Form::DosLadenClick);
    on(Ui->Menus->Einstellungenspeichern1, &TSpielFlaeche_Form::Einstellungenspeichern1Click);
    on(Ui->Menus->Spielanleitung, &TSpielFlaeche_Form::SpielanleitungClick);
    on(Ui->Menus->Steuerung1, &TSpielFlaeche_Form::Steuerung1Click);
    on(Ui->Menus->ber3DKavorn, &TSpielFlaeche_Form::Informieren);
    on(Ui->Menus->Pause2, &TSpielFlaeche_Form::Pause1Click);
    on(Ui->Menus->NeuesSpiel1, &TSpielFlaeche_Form::NeuClick);

    Ui->SpielFlaeche->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ui->SpielFlaeche, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Ui->Menus->PopupMenu1->popup(Ui->SpielFlaeche->mapToGlobal(at));
    });
}

void TSpielFlaeche_Form::SetSetting(TChoiceMenu menu, int32_t v) {
    int32_t& setting = SettingOf(Settings, menu);
    if (v == setting) return;
    setting = v;
    Ui->Menus->ShowSettings(Settings); // depth and piece set limit the difficulties offered
    Cycle.NewGame();
}

// The switches: the item has set its own check mark; the option follows it. No new game.
void TSpielFlaeche_Form::mWertungClick() {
    Settings.Wertung = Ui->Menus->mWertung->isChecked();
}

void TSpielFlaeche_Form::mTonClick() {
    Settings.Ton = Ui->Menus->mTon->isChecked();
}

void TSpielFlaeche_Form::AnimationClick() {
    Settings.Animation = Ui->Menus->Animation1->isChecked();
}

void TSpielFlaeche_Form::FarbVerlaufClick() {
    // The pit picture takes it up the next time it is rendered.
    Ui->SpielFlaeche->Gradient = Ui->Menus->FarbVerlauf->isChecked();
}

void TSpielFlaeche_Form::Pause1Click() {
    Cycle.TogglePause();
    // Refused before the first game and after its end: the mark shows the game, not the click.
    Ui->Menus->Pause1->setChecked(Cycle.Paused);
}

void TSpielFlaeche_Form::NeuClick() {
    Cycle.NewGame();
}

void TSpielFlaeche_Form::mFehlerClick() {
    Settings.FehlerAnzeige = Ui->Menus->mFehlerHilfe->isChecked();
    if (!Settings.FehlerAnzeige) {
        Host->ClearHelpArea();
        return;
    }
    // The cells follow with the next landing or the next new game.
    Host->DrawErrorGrid();
    Settings.Vorschau = false;
    Ui->Menus->ShowSettings(Settings);
}

void TSpielFlaeche_Form::mVorschauenClick() {
    Settings.Vorschau = Ui->Menus->mVorschauen->isChecked();
    Host->ClearHelpArea();
    // The preview itself appears when the next piece is chosen.
    if (Settings.Vorschau) {
        Settings.FehlerAnzeige = false;
        Ui->Menus->ShowSettings(Settings);
    }
}
