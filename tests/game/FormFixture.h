// A main window driven headless: a clock that moves only when told, a seeded generator,
// a sound player that only listens, and a private program folder.
#pragma once

#include "game/SpielFlaecheForm.h"
#include "model/Daten.h"
#include "model/TickClock.h"
#include "windows/Highscore.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class TRecordingPlayer : public ISoundPlayer {
public:
    void Play(const QString& path) override { Played << path; }
    QStringList Played;
};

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
    TSpielFlaeche& Pit() { return *Form->SpielFlaeche; }

    // Places shape n as the next piece through the game's own placement.
    void PlaceShape(int n) {
        C().NextIndex = n;
        C().NextPiece();
    }

    // A running game whose 5x5 floor layer is full but for one gap at (gapX, gapY).
    void FloorWithOneGap(int gapX, int gapY) {
        C().NewGame();
        Pit().Clear();
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                if (!(x == gapX && y == gapY)) Pit().Occupy(x, y, 12);
    }

    // Ticks until the number of placed cubes changes (a landing); returns the ticks taken.
    int TicksUntilLanding(int limit = 1000) {
        const int before = C().Steine;
        for (int i = 1; i <= limit; ++i) {
            F().Timer1Timer();
            if (C().Steine != before) return i;
        }
        return -1;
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
