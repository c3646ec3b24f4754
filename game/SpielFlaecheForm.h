// The main window: owns the game settings, the fall timer, the pit and the piece, the status
// panels and the menus, and runs the game cycle.
#pragma once

#include "game/CounterLabel.h"
#include "game/FallTimer.h"
#include "game/PaintBox.h"
#include "game/Sound.h"
#include "model/GameSettings.h"
#include "model/Random.h"
#include "model/Stein.h"
#include "model/TickClock.h"
#include "render/Projektion.h"
#include "render/SpielFlaeche.h"
#include "render/SteinView.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

#include <array>
#include <cstdint>
#include <memory>

class THighscore;
class TPauseForm;

// What the window takes from its surroundings; tests replace each part.
struct TFormEnvironment {
    QString ProgramDir;              // empty: the folder of the program file
    TTickClock* Clock = nullptr;     // none: the system tick count
    ISoundPlayer* Sound = nullptr;   // none: silent
    TPauseForm* PauseForm = nullptr; // none: the window makes its own
};

class TSpielFlaeche_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit TSpielFlaeche_Form(const TFormEnvironment& env = {}, QWidget* parent = nullptr);
    ~TSpielFlaeche_Form() override;

    // ---- settings (the fields every part of the game reads) ----
    TGameSettings Settings;
    QString ProgramDir;
    bool Closing = false;

    // ---- game cycle state ----
    int32_t NextIndex = 0;
    uint32_t TickStart = 0;
    bool GameStarted = false;
    bool AssistedGame = false;
    TFallTimer Timer1;
    TTickClock* Clock = nullptr;
    TRandom Random;

    // ---- modules that live for the whole run ----
    TProjektion Projektion;
    TStein Stein;
    TSteinView SteinView;

    // ---- components ----
    QWidget* Client = nullptr;     // the window's client area
    QWidget* ScrollBox1 = nullptr; // left column
    QFrame* LevelPanel = nullptr;
    TCounterLabel* Level_ = nullptr;
    QFrame* TiefenZeigerPanel = nullptr;
    std::array<QFrame*, 19> DepthPanels{}; // T1..T18 at 1..18
    TSpielFlaeche* SpielFlaeche = nullptr;
    QWidget* ScrollBox2 = nullptr; // right column
    QLabel* Image2 = nullptr;
    QFrame* Panel9 = nullptr;
    QFrame* PunktePanel = nullptr;
    QLabel* PunkteText = nullptr;
    TCounterLabel* Punkte = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* SteinPanel = nullptr;
    QLabel* SteineText = nullptr;
    TCounterLabel* Steine = nullptr;
    QFrame* Panel7 = nullptr;
    QFrame* ReihenPanel = nullptr;
    QLabel* ReihenText = nullptr;
    TCounterLabel* Reihen = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* RekordPanel = nullptr;
    QLabel* RekordText = nullptr;
    TCounterLabel* Rekord = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* HilfePanel = nullptr;
    TPaintBox* HilfeFlaeche = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* DatenPanel = nullptr;
    QLabel* DatenText = nullptr;
    QLabel* Game_Over = nullptr;
    THighscore* Highscore = nullptr;
    TPauseForm* PauseForm = nullptr;
    QWidget* ToolbarWin = nullptr; // the detached window while toolbar mode is on

    // ---- menus ----
    QMenu* PopupMenu1 = nullptr;
    QAction* Neu = nullptr;
    QAction* Pause1 = nullptr;
    QAction* Pause2 = nullptr;
    QAction* NeuesSpiel1 = nullptr;
    QAction* Highscore1 = nullptr;
    QAction* Highscorelschen1 = nullptr;
    QAction* Ende1 = nullptr;
    QAction* mVorschauen = nullptr;
    QAction* mFehlerHilfe = nullptr;
    QAction* mTon = nullptr;
    QAction* mWertung = nullptr;
    QAction* FarbVerlauf = nullptr;
    QAction* Farben = nullptr;
    QAction* Animation1 = nullptr;
    QAction* Toolbar = nullptr;
    QAction* DosLaden = nullptr;
    QAction* Einstellungenspeichern1 = nullptr;
    QAction* Spielanleitung = nullptr;
    QAction* Steuerung1 = nullptr;
    QAction* ber3DKavorn = nullptr;
    // Items of the game-setting submenus, indexed by position (value - 3, value - 6, value).
    std::array<QAction*, 10> MainLevel{}, PopLevel{};
    std::array<QAction*, 5> MainBreite{}, PopBreite{}, MainHoehe{}, PopHoehe{};
    std::array<QAction*, 13> MainTiefe{}, PopTiefe{};
    std::array<QAction*, 3> MainSet{}, PopSet{};
    std::array<QAction*, 16> MainSchwierigkeit{}, PopSchwierigkeit{};
    std::array<QAction*, 6> MainSzenario{}, PopSzenario{};

    // ---- start-up and closing (FormSetup.cpp) ----
    // The creation handler: window size, defaults, settings file, menus, pit, highscore.
    void def();
    void Ende1Click();
    // The first step of def: shrinks the window to a screen of this full-screen client size;
    // the screen is a parameter so that small and odd screens can be tried without one.
    void FitToScreen(QSize screenClient);
    // A design size (laid out for 120 dpi) in this screen's pixels.
    int Design(int designPixels) const;
    double DesignScale = 1.0; // the screen's logical dpi / 120

    // ---- game cycle (GameCycle.cpp) ----
    void NewGame();
    // Rebuilds the pit with its scenario and resets the status numbers.
    void ResetCounters();
    // Places the piece chosen in advance, chooses the next, arms the timer or ends the game.
    void NextPiece();
    // One tick of the fall timer; also forced by a typed character after a long interval.
    void Timer1Timer();
    // Settles the piece, clears and scores full layers, updates panels and level.
    void PieceLanded();
    void TogglePause();
    // The resume check: a closed pause window lets the game go on when we are active again.
    void FormActivate();
    // Holds the game while a modal window is open; show() returns whether it started a game.
    template <class Show> void RunModal(Show show);
    // The About window, held like every modal window.
    void Informieren();
    // Draws a piece index of the current set that fits the pit's cross-section.
    int32_t ChoosePiece();
    static int32_t FallInterval(int32_t level);

    // ---- scoring (Scoring.cpp) ----
    static void SetCounter(TCounterLabel* label, int32_t n);
    void AddScore(int32_t layers);
    void CheckLevelUp();
    static int32_t LayerPoints(int32_t layers);

    // ---- sound cues (GameCycle.cpp) ----
    void PlayCue(uint16_t n);
    ISoundPlayer* Sound = nullptr;

    // ---- keyboard (KeyControl.cpp) ----
    // By virtual-key code: shifts, sink, drop, F2, F6.
    void FormKeyDown(uint16_t key);
    // By character: turns, pause, then the catch-up of the fall timer.
    void FormKeyPress(char16_t key);
    // Space: the piece to the bottom at once, landing at the first tick 385 ms later.
    void HardDrop();
    // After every character: one forced fall step when a whole interval has gone unticked.
    void CatchUpFallTimer();

    // ---- menus and settings (Menus.cpp) ----
    // Setters store a changed value (a game setting then starts a new game); same value: nothing.
    void SetStartLevel(int32_t v);
    void SetBreite(int32_t v);
    void SetHoehe(int32_t v);
    void SetTiefe(int32_t v);
    void SetBlockSet(int32_t v);
    void SetSchwierigkeit(int32_t v);
    void SetSzenario(int32_t v);
    void SetWertung(bool v);
    void SetTon(bool v);
    void SetVorschau(bool v);
    void SetFehlerAnzeige(bool v);
    // Enables the difficulties below the limit of depth and piece set, in both menus.
    void UpdateSchwierigkeitMenu();
    // Check marks of every menu from the settings, as at start-up.
    void SyncMenusFromSettings();
    // Choice handlers of both menus: the sender's Tag is the new value; same value, no game.
    void LevelClick(QAction* sender);
    void BreiteClick(QAction* sender);
    void HoeheClick(QAction* sender);
    void TiefeClick(QAction* sender);
    void SetClick(QAction* sender);
    void SchwierigkeitClick(QAction* sender);
    void SzenarioClick(QAction* sender);
    // Option switches: each inverts its own check mark and sets its option; no new game.
    void mWertungClick();
    void mTonClick();
    void AnimationClick();
    void FarbVerlaufClick();
    // "Pause" in either menu.
    void Pause1Click();
    // "Neu" and "Neues Spiel".
    void NeuClick();

    // ---- side displays (SideDisplays.cpp) ----
    // Shows one bar per layer of the stack, bar 1 lowest, and hides the rest.
    void ShowDepthGauge();
    // The piece NextIndex as a white wireframe in the help area.
    void DrawPreview();
    // The red frame and grid of the error display, cells black.
    void DrawErrorGrid();
    // The error display's cells: each column's covered hole in its depth colour.
    void Fehler_Ausgabe();
    // A new game's help area: the error display, else black with the preview if it is on.
    void RefreshHelpArea();
    // "Fehleranzeige": toggles the error display; on switches the preview off.
    void mFehlerClick();
    // "Vorschau": toggles the preview; on switches the error display off.
    void mVorschauenClick();

    // ---- window layout (WindowLayout.cpp) ----
    void FormResize();
    void FormPaint();
    // Stacks the three columns and the panels inside them from their current sizes.
    void PlaceColumns();
    // The client height at which the three columns just fill a client width.
    static int ColumnsFitHeight(int clientWidth);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lays the window out once it is visible: resizes before that are not acted upon.
    void showEvent(QShowEvent* event) override;

private:
    void BuildComponents();
    void BuildMenus();
    std::unique_ptr<TSystemTickClock> OwnClock;
    TSilentPlayer Silence;
};

template <class Show> void TSpielFlaeche_Form::RunModal(Show show) {
    const bool wasRunning = Timer1.Enabled();
    Timer1.SetEnabled(false);
    const bool startedGame = show();
    if (!startedGame) Timer1.SetEnabled(wasRunning);
    if (Timer1.Enabled()) TickStart = Clock->GetTickCount();
}
