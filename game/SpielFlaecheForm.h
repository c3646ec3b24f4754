// The main window: its widgets, menus, layout and real timer. The rules of the game live in
// the game cycle it owns; the window forwards its events to it and shows what it asks for.
#pragma once

#include "game/FormEnvironment.h"
#include "model/GameCycle.h"
#include "model/TickClock.h"
#include "sound/Sound.h"
#include "storage/ConfigFile.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>

class TFormHost;
class TFormLayout;
struct TFormWidgets;
class TGameMenus;
class THelpWindow;
enum class TChoiceMenu;
class THighscore;
class TPauseForm;
class TToolbarWin;

class TSpielFlaeche_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit TSpielFlaeche_Form(const TFormEnvironment& env = {}, QWidget* parent = nullptr);
    ~TSpielFlaeche_Form() override;

    // The window the player sees: the detached one in toolbar mode, else this one.
    QWidget* ShownWindow();

private:
    friend struct TFormAccess; // the tests' way in

    std::unique_ptr<TSystemTickClock> OwnClock; // the system clock unless one is given
    std::unique_ptr<TFormWidgets> Ui;           // the controls, the menus, the windows it owns
    std::unique_ptr<TFormLayout> Layout;
    std::unique_ptr<TFormHost> Host; // shows on the controls what the cycle asks for
    TGameCycle Cycle;                // the game: settings, status numbers, timer, pit and piece
    TGameSettings& Settings = Cycle.Settings;
    bool Closing = false;
    QByteArray PlaceBeforeToolbar; // the main window's geometry when it was hidden for it

    // ---- start-up and closing (FormSetup.cpp) ----
    // The creation handler: window size, defaults, settings file, menus, pit, highscore.
    void def();
    void Ende1Click();

    // ---- the game's events, forwarded to the cycle (GameEvents.cpp) ----
    // One tick of the fall timer.
    void Timer1Timer();
    // Keys by virtual-key code and by character, as the key preview hands them over.
    void FormKeyDown(uint16_t key);
    void FormKeyPress(char16_t key);
    // The resume check when this window (or the detached one) becomes active; during a name
    // entry it leads back to the name field instead.
    void FormActivate();
    // The pause window has been closed, in whatever way.
    void PauseFormClosed();
    // The desktop session ends: a name entry still open is kept with what has been typed.
    void CommitData();
    // The About window, held like every modal window.
    void Informieren();

    // ---- commands of the auxiliary windows and the files (Commands.cpp) ----
    void Highscore1Click();
    // The highscore table, shown modally; the game is held meanwhile.
    void ShowHighscore();
    // Clears the current table after two questions; the game is held while they are open.
    void Highscorelschen1Click();
    void FarbenClick();
    // The key dialog, held like every modal window; OK puts the game commands on its keys.
    void TastenClick();
    void SpielanleitungClick();
    void Steuerung1Click();
    void Einstellungenspeichern1Click();
    // Tells the player that a file cannot be written; the game is held meanwhile.
    void ShowCannotWrite(const QString& path);
    void DosLadenClick();
    // Brings the gauge colours and the menus up to date with the settings, as at start-up.
    void ApplyLoadedSettings();
    TConfigFile ConfigFile;
    THelpWindow* HelpWindow = nullptr; // made at its first use
    THelpWindow* Help();
    // The dialogs the commands show; tests replace them, so no test waits for a player.
    std::function<bool(const QString& question)> AskYesNo;           // "Bestätigen", Ja / Nein
    std::function<void(const QString& text, bool error)> ShowNotice; // titled with the title
    std::function<QString()> ChooseDosFile; // the chosen file, or empty when cancelled
    std::function<void()> ShowAbout;        // the About window, modally

    // ---- toolbar mode (Toolbar.cpp) ----
    // Switches between the main window and the pit alone in the detached window, as the menu
    // item "Toolbar" does.
    void ToolbarClick();
    // The window follows the check mark of the menu item "Toolbar".
    void ShowToolbarMode();
    // A double click on the pit view, in either window.
    void SpielFlaecheDblClick();
    // The detached window's close box: it stays, and the game returns to the main window.
    void ToolbarWinClose();

    // ---- what the menu items do (Menus.cpp) ----
    // Stores a changed game setting and starts a new game; the same value: nothing.
    void SetSetting(TChoiceMenu menu, int32_t v);
    // Option switches: each sets its option from its item's check mark; no new game.
    void mWertungClick();
    void mTonClick();
    void AnimationClick();
    void FarbVerlaufClick();
    // "Pause" in either menu.
    void Pause1Click();
    // "Neu" and "Neues Spiel".
    void NeuClick();

    // ---- the side displays' switches (Menus.cpp) ----
    // "Fehleranzeige": toggles the error display; on switches the preview off.
    void mFehlerClick();
    // "Vorschau": toggles the preview; on switches the error display off.
    void mVorschauenClick();

    // ---- the window's own events (WindowEvents.cpp) ----
    // The layout follows the client area; the pit is rendered again at its new size.
    void FormResize();
    void FormPaint();
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lays the window out once it is visible: resizes before that are not acted upon.
    void showEvent(QShowEvent* event) override;

    void BuildMenus();
    void InstallDefaultDialogs();
};
