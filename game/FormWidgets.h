// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the main window: its controls from the left column to the right, its menus, and
// the windows it owns. Build makes the controls at their design sizes, TFormLayout places them;
// the window owns them all through Qt's parent chain.
#pragma once

#include "game/PaintBox.h"
#include "render/PitRenderer.h"
#include "render/SpielFlaeche.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <array>
#include <memory>

class QMainWindow;
class TFormLayout;
class TGameMenus;
class THighscore;
class TPauseForm;
class TToolbarWin;

struct TFormWidgets {
    // Makes the controls in the window, the window's colours and font with them; the pit view
    // shows this pit.
    void Build(QMainWindow& window, const TFormLayout& layout, const TPitGrid& pit);
    // The depth gauge's bars take the depth colours.
    void ShowDepthColours(const TDepthColours& colours);

    QWidget* Client = nullptr;     // the window's client area
    QWidget* ScrollBox1 = nullptr; // left column
    QFrame* LevelPanel = nullptr;
    QLabel* Level_ = nullptr;
    QFrame* TiefenZeigerPanel = nullptr;
    std::array<QFrame*, 19> DepthPanels{}; // T1..T18 at 1..18
    TSpielFlaeche* SpielFlaeche = nullptr;
    std::unique_ptr<TPitRenderer> PitPicture; // the picture of the pit that SpielFlaeche shows
    QWidget* ScrollBox2 = nullptr;            // right column
    QLabel* Image2 = nullptr;
    QFrame* Panel9 = nullptr;
    QFrame* PunktePanel = nullptr;
    QLabel* PunkteText = nullptr;
    QLabel* Punkte = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* SteinPanel = nullptr;
    QLabel* SteineText = nullptr;
    QLabel* Steine = nullptr;
    QFrame* Panel7 = nullptr;
    QFrame* ReihenPanel = nullptr;
    QLabel* ReihenText = nullptr;
    QLabel* Reihen = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* RekordPanel = nullptr;
    QLabel* RekordText = nullptr;
    QLabel* Rekord = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* HilfePanel = nullptr;
    TPaintBox* HilfeFlaeche = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* DatenPanel = nullptr;
    QLabel* DatenText = nullptr;
    QLabel* Game_Over = nullptr; // over the pit, hidden until a game ends

    TGameMenus* Menus = nullptr; // the main menu and the popup menu
    THighscore* Highscore = nullptr;
    TPauseForm* PauseForm = nullptr;
    TToolbarWin* ToolbarWin = nullptr; // the detached window while toolbar mode is on
};
