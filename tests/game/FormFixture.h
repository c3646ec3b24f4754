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

#include <memory>

class TRecordingPlayer : public ISoundPlayer {
public:
    void Play(const QString& path) override { Played << path; }
    QStringList Played;
};

// The tests' way into the main window, which names this struct its friend: its parts, the
// dialogs the tests answer, and the handlers the tests call as the window's events would.
struct TFormAccess {
    using F = TSpielFlaeche_Form;
    static TGameCycle& Cycle(F& f) { return f.Cycle; }
    static TFormWidgets& Widgets(F& f) { return *f.Ui; }
    static TGameMenus& Menus(F& f) { return *f.Ui->Menus; }
    static THighscore* Highscore(F& f) { return f.Ui->Highscore; }
    static TPauseForm* PauseForm(F& f) { return f.Ui->PauseForm; }
    static TToolbarWin* ToolbarWin(F& f) { return f.Ui->ToolbarWin; }
    static THelpWindow* HelpWindow(F& f) { return f.Commands->HelpWindow; }
    static QTimer& Timer1(F& f) { return f.Host->Timer1; }
    static TSteinView& SteinView(F& f) { return f.Host->SteinView; }
    static TScreenFrameClock& Frames(F& f) { return f.Host->Frames; }
    static bool& Closing(F& f) { return f.Closing; }
    static QString& ProgramDir(F& f) { return f.Host->ProgramDir; }
    static int FontCell(F& f) { return f.Layout->FontCell; }
    static double DesignScale(F& f) { return f.Layout->DesignScale; }

    static auto& AskYesNo(F& f) { return f.Commands->AskYesNo; }
    static auto& ShowNotice(F& f) { return f.Commands->ShowNotice; }
    static auto& ChooseDosFile(F& f) { return f.Commands->ChooseDosFile; }
    static auto& ShowAbout(F& f) { return f.Commands->ShowAbout; }

    static void SetSetting(F& f, TChoiceMenu menu, int32_t v) { f.SetSetting(menu, v); }
    static void Timer1Timer(F& f) { f.Timer1Timer(); }
    static void FormKeyDown(F& f, uint16_t key) { f.FormKeyDown(key); }
    static void FormKeyPress(F& f, char16_t key) { f.FormKeyPress(key); }
    static void FormActivate(F& f) { f.FormActivate(); }
    static void CommitData(F& f) { f.CommitData(); }
    static void NeuClick(F& f) { f.NeuClick(); }
    static void ConnectGamepad(F& f, TGamepad& gamepad) { f.ConnectGamepad(gamepad); }
    static void ShowDepthGauge(F& f, int32_t bars) { f.Host->ShowDepthGauge(bars); }
    static void RefreshHelpArea(F& f) { f.Host->RefreshHelpArea(); }
    static void DrawErrorGrid(F& f) { f.Host->DrawErrorGrid(); }
    static void FitToScreen(F& f, QRect available) { f.Layout->FitToScreen(available); }
    static int ColumnsFitHeight(int clientWidth) {
        return TFormLayout::ColumnsFitHeight(clientWidth);
    }
    static QSize LayoutArea(QSize client) { return TFormLayout::LayoutArea(client); }
};

// The items of a choice submenu of the main menu, and those its namesake in the popup menu shows.
inline QList<QAction*> MainItems(TSpielFlaeche_Form& f, TChoiceMenu menu) {
    return TFormAccess::Menus(f).Items(menu);
}
inline QList<QAction*> PopupItems(TSpielFlaeche_Form& f, TChoiceMenu menu) {
    return TFormAccess::Menus(f)
        .PopupMenu1->actions()
        .at(static_cast<int>(menu))
        ->menu()
        ->actions();
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeForm();
        ASSERT_FALSE(HasFatalFailure());
        // No dialog waits for a player: each answers from the fixture and is recorded.
        TFormAccess::AskYesNo(*Form) = [this](const QString& question) {
            Questions << question;
            return Answers.isEmpty() ? false : Answers.takeFirst();
        };
        TFormAccess::ShowNotice(*Form) = [this](const QString& text, bool) { Notices << text; };
        TFormAccess::ChooseDosFile(*Form) = [this] { return DosFile; };
        TFormAccess::ShowAbout(*Form) = [this] { ++AboutShown; };
        Highscore()->ShowMessage = [this](const QString& text) { Notices << text; };
        C().Random.Randomize(12345);
    }

    // The window on the fixture's clock, sound and folder, with its own dialogs.
    void MakeForm() {
        ASSERT_TRUE(Folder.isValid());
        TFormEnvironment env;
        env.ProgramDir = Folder.path() + "/";
        env.Clock = &Clock;
        env.Sound = &Sound;
        Form = std::make_unique<TSpielFlaeche_Form>(env);
    }

    TSpielFlaeche_Form& F() { return *Form; }
    TGameCycle& C() { return TFormAccess::Cycle(*Form); }
    TGameMenus& M() { return TFormAccess::Menus(*Form); }
    TFormWidgets& W() { return TFormAccess::Widgets(*Form); }
    TPitGrid& Pit() { return C().Pit; }
    TSpielFlaeche& View() { return *W().SpielFlaeche; }
    TPitRenderer& PitPicture() { return *W().PitPicture; }
    THighscore* Highscore() { return TFormAccess::Highscore(*Form); }
    TPauseForm* PauseForm() { return TFormAccess::PauseForm(*Form); }
    TToolbarWin* ToolbarWin() { return TFormAccess::ToolbarWin(*Form); }
    THelpWindow* HelpWindow() { return TFormAccess::HelpWindow(*Form); }
    QTimer& Timer1() { return TFormAccess::Timer1(*Form); }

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
            C(), [this] { TFormAccess::Timer1Timer(*Form); }, limit);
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
