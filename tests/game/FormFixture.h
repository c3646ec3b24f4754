// SPDX-License-Identifier: GPL-3.0-or-later
// A main window driven headless: a clock that moves only when told, a seeded generator,
// a sound player that only listens, and a private program folder.
#pragma once

#include "game/FormCommands.h"
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "gamepad/Gamepad.h"
#include "model/Daten.h"
#include "model/TickClock.h"
#include "support/CycleMoves.h"
#include "windows/HelpWindow.h"
#include "windows/Highscore.h"
#include "windows/PauseForm.h"
#include "windows/ToolbarWindow.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TRecordingPlayer : public ISoundPlayer {
public:
    void Play(const QString& path) override { Played << path; }
    QStringList Played;
};

// The items of a choice submenu of the main menu, and those its namesake in the popup menu shows.
inline QList<QAction*> MainItems(TSpielFlaeche_Form& f, TChoiceMenu menu) {
    return f.Parts().Widgets.Menus->Items(menu);
}
inline QList<QAction*> PopupItems(TSpielFlaeche_Form& f, TChoiceMenu menu) {
    return f.Parts()
        .Widgets.Menus->PopupMenu1->actions()
        .at(static_cast<int>(menu))
        ->menu()
        ->actions();
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No dialog waits for a player: each answers through the fixture's own.
        MakeForm(FixtureDialogs());
        ASSERT_FALSE(HasFatalFailure());
        Highscore()->ShowMessage = [this](const QString& text) { Notices << text; };
        C().Randomize(12345);
    }
    // What a fixture adds to the window's surroundings before the window is made.
    virtual void Prepare(TFormEnvironment& env) { Q_UNUSED(env); }

    // The window on the fixture's clock, sound and folder, with the dialogs given; none given:
    // its own.
    void MakeForm(const TFormDialogs& dialogs = {}) {
        ASSERT_TRUE(Folder.isValid());
        TFormEnvironment env;
        env.ProgramDir = Folder.path() + "/";
        env.Clock = &Clock;
        env.Sound = &Sound;
        env.Dialogs = dialogs;
        Prepare(env);
        ASSERT_FALSE(HasFatalFailure());
        Form = std::make_unique<TSpielFlaeche_Form>(env);
    }
    // Dialogs that answer through the fixture's AskYesNo, ShowNotice, ChooseDosFile and
    // ShowAbout below.
    TFormDialogs FixtureDialogs() {
        TFormDialogs dialogs;
        dialogs.AskYesNo = [this](const QString& question) { return AskYesNo(question); };
        dialogs.ShowNotice = [this](const QString& text, bool error) { ShowNotice(text, error); };
        dialogs.ChooseDosFile = [this] { return ChooseDosFile(); };
        dialogs.ShowAbout = [this] { ShowAbout(); };
        return dialogs;
    }

    TSpielFlaeche_Form& F() { return *Form; }
    TGameCycle& C() { return Form->Parts().Cycle; }
    TGameMenus& M() { return *W().Menus; }
    TFormWidgets& W() { return Form->Parts().Widgets; }
    TPitGrid& Pit() { return Form->Parts().Pit; }
    TStein& Piece() { return Form->Parts().Piece; }
    TSpielFlaeche& View() { return *W().SpielFlaeche; }
    TPitRenderer& PitPicture() { return *W().PitPicture; }
    THighscore* Highscore() { return W().Highscore; }
    TPauseForm* PauseForm() { return W().PauseForm; }
    TToolbarWin* ToolbarWin() { return W().ToolbarWin; }
    THelpWindow* HelpWindow() { return Form->Parts().Commands.HelpWindow; }
    QTimer& Timer1() { return Form->Parts().Host.Timer1; }

    // Chooses the item of `value` in the main menu's submenu of `menu`, as the player does.
    void Choose(TChoiceMenu menu, int32_t value) {
        for (QAction* item : MainItems(F(), menu))
            if (item->data().toInt() == value) {
                item->trigger();
                return;
            }
        ADD_FAILURE() << "no item of value " << value;
    }

    void PlaceShape(int n) { CycleMoves::PlaceShape(C(), n); }
    void FloorWithOneGap(int gapX, int gapY) {
        CycleMoves::FloorWithOneGap(C(), Pit(), gapX, gapY);
    }

    // A rated game of the 5x5 pit that ends with `score`: the next piece finds the top layer
    // full.
    void EndTheGameWith(int32_t score) {
        C().NewGame();
        C().SetCounter(TCounter::Punkte, score);
        C().StopTimer(); // as at a landing
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 1);
        C().NextPiece();
        ASSERT_TRUE(C().GameOver());
    }

    int TicksUntilLanding(int limit = 1000) {
        return CycleMoves::TicksUntilLanding(
            C(), [this] { C().Timer1Timer(); }, limit);
    }

    QStringList Questions; // asked so far
    QList<bool> Answers;   // the next answers; none left: No
    QStringList Notices;   // message boxes shown so far
    QString DosFile;       // what the open dialog returns; empty: cancelled
    int AboutShown = 0;
    // The window's dialogs: they answer from the fields above and record what was asked and
    // told; a test may answer them otherwise.
    std::function<bool(const QString& question)> AskYesNo = [this](const QString& question) {
        Questions << question;
        return Answers.isEmpty() ? false : Answers.takeFirst();
    };
    std::function<void(const QString& text, bool error)> ShowNotice =
        [this](const QString& text, bool) { Notices << text; };
    std::function<QString()> ChooseDosFile = [this] { return DosFile; };
    std::function<void()> ShowAbout = [this] { ++AboutShown; };
    QTemporaryDir Folder;
    TManualTickClock Clock{1000};
    TRecordingPlayer Sound;
    std::unique_ptr<TSpielFlaeche_Form> Form;
};
