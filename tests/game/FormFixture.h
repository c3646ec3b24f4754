// A main window driven headless: a clock that moves only when told, a seeded generator,
// a sound player that only listens, and a private program folder.
#pragma once

#include "game/SpielFlaecheForm.h"
#include "model/Daten.h"
#include "model/TickClock.h"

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
        Form->Random.Randomize(12345);
    }

    TSpielFlaeche_Form& F() { return *Form; }
    TSpielFlaeche& Pit() { return *Form->SpielFlaeche; }

    // Places shape n as the next piece through the game's own placement.
    void PlaceShape(int n) {
        F().NextIndex = n;
        F().NextPiece();
    }

    // A running game whose 5x5 floor layer is full but for one gap at (gapX, gapY).
    void FloorWithOneGap(int gapX, int gapY) {
        F().NewGame();
        Pit().Clear();
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                if (!(x == gapX && y == gapY)) Pit().Occupy(x, y, 12);
    }

    // A 3x3 pit filled over its whole depth with the tube scenario: only the centre column is
    // free, and every piece needs a cell in column x = 1, so a new game ends at once.
    void StartHopelessGame() {
        F().Settings.Breite = 3;
        F().Settings.Hoehe = 3;
        F().Settings.Tiefe = 6;
        F().Settings.Schwierigkeit = 6;
        F().Settings.Szenario = 4;
        F().NewGame();
    }

    // Ticks until the number of placed cubes changes (a landing); returns the ticks taken.
    int TicksUntilLanding(int limit = 1000) {
        const int before = F().Steine->Tag;
        for (int i = 1; i <= limit; ++i) {
            F().Timer1Timer();
            if (F().Steine->Tag != before) return i;
        }
        return -1;
    }

    QTemporaryDir Folder;
    TManualTickClock Clock{1000};
    TRecordingPlayer Sound;
    std::unique_ptr<TSpielFlaeche_Form> Form;
};
