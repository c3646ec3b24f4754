// SPDX-License-Identifier: GPL-3.0-or-later
// The main window. The rules of the game live in the game cycle it owns; the window hands its
// events (the keys, the menu items, resizing) to it and to its parts: the host that runs the
// fall timer and shows what the cycle asks for, the layout, and the commands of the auxiliary
// windows.
//
// Its functions are in the files SpielFlaecheForm*.cpp: SpielFlaecheForm.cpp (creation),
// SpielFlaecheFormGameEvents.cpp, SpielFlaecheFormGamepad.cpp, SpielFlaecheFormMenuItems.cpp,
// SpielFlaecheFormToolbar.cpp, SpielFlaecheFormWindowEvents.cpp and
// SpielFlaecheFormKeyPreview.cpp, each named in the sections below.
#pragma once

#include "game/FormEnvironment.h"
#include "model/GameCycle.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>

enum class TChoiceMenu;
class TFormCommands;
class TFormHost;
class TFormLayout;
struct TFormWidgets;
class TGamepad;
struct TPadAction;
class TSystemTickClock;

class TSpielFlaeche_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit TSpielFlaeche_Form(const TFormEnvironment& env = {}, QWidget* parent = nullptr);
    ~TSpielFlaeche_Form() override;

    // The window the player sees: the detached one in toolbar mode, else this one.
    QWidget* ShownWindow();
    // A request from outside to end the program (a signal): the same way as the close box,
    // a name entry kept with the name typed so far, then the About window, then the end, in
    // toolbar mode too. A further request while that runs ends the program at once.
    void EndOnRequest();

    // The window's parts, for whoever drives it from outside, as the tests do: the game it
    // plays with its pit and piece, its controls, menus and windows, what shows the game on them,
    // its layout, its commands, and whether it is closing.
    struct TParts {
        TGameCycle& Cycle;
        TPitGrid& Pit;
        TStein& Piece;
        TFormWidgets& Widgets;
        TFormHost& Host;
        TFormLayout& Layout;
        TFormCommands& Commands;
        const bool& Closing;
    };
    TParts Parts();

private:
    std::unique_ptr<TSystemTickClock> OwnClock; // the system clock unless one is given
    std::unique_ptr<TFormWidgets> Ui;           // the controls, the menus, the windows it owns
    std::unique_ptr<TFormLayout> Layout;
    std::unique_ptr<TFormHost> Host; // shows on the controls what the cycle asks for
    TFallTimer FallTimer;            // the cycle's fall timer; the cycle alone sets it
    TPitGrid PitGrid;                // the cycle's pit; the cycle alone sets it
    TStein Piece;                    // the cycle's piece; the cycle alone sets it
    TGameCycle Cycle;                // the game: settings, status numbers, timer, pit and piece
    TGameSettings& Settings = Cycle.Settings;
    std::unique_ptr<TFormCommands> Commands;
    bool Closing = false;
    bool Ending = false;           // the program has been asked to end
    TGamepad* Gamepad = nullptr;   // none: no pads
    QByteArray PlaceBeforeToolbar; // the main window's geometry when it was hidden for it

    // ---- creation and the end (SpielFlaecheForm.cpp) ----
    // The creation handler: window size, defaults, settings file, menus, pit, highscore.
    void def();
    void Ende1Click();

    // ---- the game's events, handed to the cycle (SpielFlaecheFormGameEvents.cpp) ----
    // The timer's tick and the keys go to the cycle directly.
    // The resume check when this window (or the detached one) becomes active; during a name
    // entry it leads back to the name field instead.
    void FormActivate();
    // The pause window has been closed, in whatever way.
    void PauseFormClosed();
    // The process ends while the game runs, without the window's close: the toolkit ends it
    // when the display is lost. A name entry still open is kept with what has been typed; no
    // window is shown, for there is no display any more.
    void EndWithoutDisplay();
    // Registered with atexit: EndWithoutDisplay of the main window that still lives.
    static void EndRunningGame();

    // ---- the gamepad (SpielFlaecheFormGamepad.cpp) ----
    // What a pad asks of the game. Its commands act while this window (or the detached one) is
    // the active one, as the keys do; Start and Back also while the pause window is; a pad
    // pulled out pauses a running game wherever the focus is.
    void PadAction(const TPadAction& action);
    void ConnectGamepad(TGamepad& gamepad);

    // ---- what the menu items do (SpielFlaecheFormMenuItems.cpp) ----
    void BuildMenus();
    // Stores a changed game setting and starts a new game; the same value: nothing.
    void SetSetting(TChoiceMenu menu, int32_t v);
    // Option switches: each sets its option from its item's check mark; no new game.
    void mWertungClick();
    void mTonClick();
    void AnimationClick();
    void FarbVerlaufClick();
    // "Fehleranzeige" and "Vorschau" toggle their display; either on switches the other off.
    void mFehlerClick();
    void mVorschauenClick();
    void Pause1Click(); // "Pause" in either menu
    void NeuClick();    // "Neu" and "Neues Spiel"

    // ---- toolbar mode (SpielFlaecheFormToolbar.cpp) ----
    // Switches between the main window and the pit alone in the detached window, as the menu
    // item "Toolbar" does; the window follows the item's check mark.
    void ToolbarClick();
    void ShowToolbarMode();
    // A double click on the pit view, in either window.
    void SpielFlaecheDblClick();
    // The detached window's close box: it stays, and the game returns to the main window.
    void ToolbarWinClose();

    // ---- the window's own events (SpielFlaecheFormWindowEvents.cpp, the key
    // preview in SpielFlaecheFormKeyPreview.cpp) ----
    // The layout follows the client area; the pit is rendered again at its new size.
    void FormResize();
    void FormPaint();
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Lays the window out once it is visible: resizes before that are not acted upon.
    void showEvent(QShowEvent* event) override;
    // The key preview, and the double click on the pit view.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
