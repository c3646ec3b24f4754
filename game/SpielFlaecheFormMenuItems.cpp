// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu items do: the game settings and switches they set, and the commands they give.
#include "game/FormCommands.h"
#include "game/FormHost.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"

#include <QMenu>

void TSpielFlaeche_Form::BuildMenus() {
    Ui->Menus = new TGameMenus(*this);
    const TGameMenus& m = *Ui->Menus;
    // Each item calls its handler, on this window or on its commands.
    auto on = [this](QAction* item, auto* part, auto handler) {
        connect(item, &QAction::triggered, this, [part, handler] { (part->*handler)(); });
    };
    using F = TSpielFlaeche_Form;
    using C = TFormCommands;
    TFormCommands* c = Commands.get();
    on(m.Neu, this, &F::NeuClick);
    on(m.Pause1, this, &F::Pause1Click);
    on(m.Highscore1, c, &C::Highscore1Click);
    on(m.Highscorelschen1, c, &C::Highscorelschen1Click);
    on(m.Ende1, this, &F::Ende1Click);
    connect(Ui->Menus, &TGameMenus::Chosen, this, &F::SetSetting);
    on(m.mVorschauen, this, &F::mVorschauenClick);
    on(m.mFehlerHilfe, this, &F::mFehlerClick);
    on(m.mTon, this, &F::mTonClick);
    on(m.mWertung, this, &F::mWertungClick);
    on(m.FarbVerlauf, this, &F::FarbVerlaufClick);
    on(m.Farben, c, &C::FarbenClick);
    on(m.Tasten, c, &C::TastenClick);
    on(m.Animation1, this, &F::AnimationClick);
    on(m.Toolbar, this, &F::ShowToolbarMode);
    on(m.DosLaden, c, &C::DosLadenClick);
    on(m.Einstellungenspeichern1, c, &C::Einstellungenspeichern1Click);
    on(m.Spielanleitung, c, &C::SpielanleitungClick);
    on(m.Steuerung1, c, &C::Steuerung1Click);
    on(m.ber3DKavorn, c, &C::Informieren);
    on(m.Pause2, this, &F::Pause1Click);
    on(m.NeuesSpiel1, this, &F::NeuClick);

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
    Settings.FarbVerlauf = Ui->Menus->FarbVerlauf->isChecked();
}

void TSpielFlaeche_Form::Pause1Click() {
    Cycle.TogglePause();
    // Refused before the first game and after its end: the mark shows the game, not the click.
    Ui->Menus->Pause1->setChecked(Cycle.Paused());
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
