// What the menu items do: the game settings and switches they set, and the commands they give.
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"

#include <QMenu>

void TSpielFlaeche_Form::BuildMenus() {
    Menus = new TGameMenus(*this);
    auto on = [this](QAction* item, void (TSpielFlaeche_Form::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Menus->Neu, &TSpielFlaeche_Form::NeuClick);
    on(Menus->Pause1, &TSpielFlaeche_Form::Pause1Click);
    on(Menus->Highscore1, &TSpielFlaeche_Form::Highscore1Click);
    on(Menus->Highscorelschen1, &TSpielFlaeche_Form::Highscorelschen1Click);
    on(Menus->Ende1, &TSpielFlaeche_Form::Ende1Click);
    connect(Menus, &TGameMenus::Chosen, this, &TSpielFlaeche_Form::SetSetting);
    on(Menus->mVorschauen, &TSpielFlaeche_Form::mVorschauenClick);
    on(Menus->mFehlerHilfe, &TSpielFlaeche_Form::mFehlerClick);
    on(Menus->mTon, &TSpielFlaeche_Form::mTonClick);
    on(Menus->mWertung, &TSpielFlaeche_Form::mWertungClick);
    on(Menus->FarbVerlauf, &TSpielFlaeche_Form::FarbVerlaufClick);
    on(Menus->Farben, &TSpielFlaeche_Form::FarbenClick);
    on(Menus->Tasten, &TSpielFlaeche_Form::TastenClick);
    on(Menus->Animation1, &TSpielFlaeche_Form::AnimationClick);
    on(Menus->Toolbar, &TSpielFlaeche_Form::ShowToolbarMode);
    on(Menus->DosLaden, &TSpielFlaeche_Form::DosLadenClick);
    on(Menus->Einstellungenspeichern1, &TSpielFlaeche_Form::Einstellungenspeichern1Click);
    on(Menus->Spielanleitung, &TSpielFlaeche_Form::SpielanleitungClick);
    on(Menus->Steuerung1, &TSpielFlaeche_Form::Steuerung1Click);
    on(Menus->ber3DKavorn, &TSpielFlaeche_Form::Informieren);
    on(Menus->Pause2, &TSpielFlaeche_Form::Pause1Click);
    on(Menus->NeuesSpiel1, &TSpielFlaeche_Form::NeuClick);

    Ui->SpielFlaeche->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ui->SpielFlaeche, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Menus->PopupMenu1->popup(Ui->SpielFlaeche->mapToGlobal(at));
    });
}

void TSpielFlaeche_Form::SetSetting(TChoiceMenu menu, int32_t v) {
    int32_t& setting = SettingOf(Settings, menu);
    if (v == setting) return;
    setting = v;
    Menus->ShowSettings(Settings); // depth and piece set limit the difficulties offered
    Cycle.NewGame();
}

// The switches: the item has set its own check mark; the option follows it. No new game.
void TSpielFlaeche_Form::mWertungClick() {
    Settings.Wertung = Menus->mWertung->isChecked();
}

void TSpielFlaeche_Form::mTonClick() {
    Settings.Ton = Menus->mTon->isChecked();
}

void TSpielFlaeche_Form::AnimationClick() {
    Settings.Animation = Menus->Animation1->isChecked();
}

void TSpielFlaeche_Form::FarbVerlaufClick() {
    // The pit picture takes it up the next time it is rendered.
    Ui->SpielFlaeche->Gradient = Menus->FarbVerlauf->isChecked();
}

void TSpielFlaeche_Form::Pause1Click() {
    Cycle.TogglePause();
    // Refused before the first game and after its end: the mark shows the game, not the click.
    Menus->Pause1->setChecked(Cycle.Paused);
}

void TSpielFlaeche_Form::NeuClick() {
    Cycle.NewGame();
}
