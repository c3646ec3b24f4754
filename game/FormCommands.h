// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands that open the auxiliary windows or touch the player's files: the highscore
// table and its clearing, the colour and key dialogs, the help, the About window, saving the
// settings and importing the DOS settings. Each holds the game while its window is open.
#pragma once

#include "game/FormEnvironment.h"
#include "storage/ConfigFile.h"

#include <QString>

#include <functional>
#include <set>

class QWidget;
class TFormHost;
class TFormLayout;
struct TFormWidgets;
class TGameCycle;
class TGamepad;
class THelpWindow;

class TFormCommands {
public:
    // The dialogs are the window's, or those given; the host shows the pit again after a change
    // of colours.
    TFormCommands(QWidget& window, TFormWidgets& ui, TGameCycle& cycle, const TFormLayout& layout,
                  TFormHost& host, const TFormDialogs& dialogs);

    // The About window, held like every modal window.
    void Informieren();
    void Highscore1Click();
    // The highscore table, shown modally; the game is held meanwhile.
    void ShowHighscore();
    // Clears the current table after two questions; the game is held while they are open.
    void Highscorelschen1Click();
    void FarbenClick();
    // The key dialog, held like every modal window; OK puts the game commands on its keys and
    // pad buttons. A pad's buttons reach it while it is open.
    void TastenClick();
    void SpielanleitungClick();
    void Steuerung1Click();
    void Einstellungenspeichern1Click();
    // Tells the player that a file cannot be written; the game is held meanwhile.
    void ShowCannotWrite(const QString& path);
    // Tells the player, once in a run for each file and once the window is up, that a file is
    // too large to be the game's: it is not read and never written over.
    void ShowTooLarge(const QString& path);
    void DosLadenClick();

    // Reads the settings file of the player's folder; a missing file or key leaves what the
    // settings and the depth colours hold.
    void LoadSettings(const QString& folder);
    // Brings the gauge colours and the menus up to date with the settings, as at start-up.
    void ApplyLoadedSettings();

    // Whether a pad is connected: the help then lists its buttons too.
    void ShowPadButtons(bool connected);

    THelpWindow* HelpWindow = nullptr; // made at its first use
    TGamepad* Gamepad = nullptr;       // none: no pads

private:
    // The dialogs the commands show.
    std::function<bool(const QString& question)> AskYesNo;
    std::function<void(const QString& text, bool error)> ShowNotice;
    std::function<QString()> ChooseDosFile;
    std::function<void()> ShowAbout;

    THelpWindow* Help();
    QWidget& Window;
    TFormWidgets& Ui;
    TGameCycle& Cycle;
    const TFormLayout& Layout;
    TFormHost& Host;
    TConfigFile ConfigFile;
    std::set<QString> ToldTooLarge;
    bool PadConnected = false;
};
