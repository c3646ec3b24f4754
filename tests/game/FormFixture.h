// A main window driven headless: a clock that moves only when told, a seeded generator,
// a sound player that only listens, and a private program folder.
#pragma once

#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "model/CycleMoves.h"
#include "model/Daten.h"
#include "model/TickClock.h"
#include "windows/Highscore.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class TRecordingPlayer : public ISoundPlayer {
public:
    void Play(const QString& path) override { Played << path; }
    QStringList Played;
};

// The items of a choice submenu of the main menu, and those its namesake in the popup menu shows.
inline QList<QAction*> MainItems(TSpielFlaeche_Form& f, TChoiceMenu menu) {
    return f.Menus->Items(menu);
}
inline QList<QAction*> PopupItems(TSpielFlaeche_Form& f, TChoiceMenu menu) {
    return f.Menus->PopupMenu1->actions().at(static_cast<int>(menu))->menu()->actions();
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        TFormEnvironment env;
        env.ProgramDir = Folder.path() + "/";
        env.Clock = &Clock;
        env.Sound = &Sound;
        Form = std::make_unique<TSpielFlaeche_Form>(env);
        // No dialog waits for a player: each answers from the fixture and is recorded.
        Form->AskYesNo = [this](const QString& question) {
            Questions << question;
            return Answers.isEmpty() ? false : Answers.takeFirst();
        };
        Form->ShowNotice = [this](const QString& text, bool) { Notices << text; };
        Form->ChooseDosFile = [this] { return DosFile; };
        Form->ShowAbout = [this] { ++AboutShown; };
        Form->Highscore->ShowMessage = [this](const QString& text) { Notices << text; };
        Form->Cycle.Random.Randomize(12345);
    }

    TSpielFlaeche_Form& F() { return *Form; }
    TGameCycle& C() { return Form->Cycle; }
    TGameMenus& M() { return *Form->Menus; }
    TPitGrid& Pit() { return Form->Cycle.Pit; }
    TSpielFlaeche& View() { return *Form->SpielFlaeche; }

    void PlaceShape(int n) { CycleMoves::PlaceShape(C(), n); }
    void FloorWithOneGap(int gapX, int gapY) { CycleMoves::FloorWithOneGap(C(), gapX, gapY); }

    // A rated game of the 5x5 pit that ends with `score`: the next piece finds the top layer
    // full.
    void EndTheGameWith(int32_t score) {
        C().NewGame();
        C().SetCounter(TCounter::Punkte, score);
        C().Timer1.SetEnabled(false); // as at a landing
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 1);
        C().NextPiece();
        ASSERT_TRUE(C().GameOver);
    }

    int TicksUntilLanding(int limit = 1000) {
        return CycleMoves::TicksUntilLanding(
            C(), [this] { F().Timer1Timer(); }, limit);
    }

    QStringList Questions; // asked so far
    QList<bool> Answers;   // the next answers; none left: No
    QStringList Notices;   // message boxes shown so far
    QString DosFile;       // what the open dialog returns; empty: cancelled
    int AboutShown = 0;
    QTemporaryDir Folder;
    TManualTickClock Clock{1000};
    TRecordingPlayer Sound;
    std::unique_ptr<TSpielFlaeche_Form> Form;
};
