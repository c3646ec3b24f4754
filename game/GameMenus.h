// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu and the pit's popup menu: every item with its caption, key and value. The
// popup's setting submenus show the very items of the main menu, so the two always agree.
// The items only report; the main window acts on them.
#pragma once

#include "model/GameSettings.h"

#include <QList>
#include <QObject>

#include <array>
#include <cstdint>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;

// The game settings chosen in a submenu of their own, one item a value.
enum class TChoiceMenu { Level, Breite, Hoehe, Tiefe, Set, Schwierigkeit, Szenario };
inline constexpr int ChoiceMenuCount = 7;

// The setting a choice submenu sets.
int32_t& SettingOf(TGameSettings& settings, TChoiceMenu menu);
int32_t SettingOf(const TGameSettings& settings, TChoiceMenu menu);

class TGameMenus : public QObject {
    Q_OBJECT
public:
    // Fills the window's menu bar and makes the popup menu.
    explicit TGameMenus(QMainWindow& window);

    // Check marks of every setting and switch, and only the difficulties below the limit of
    // depth and piece set enabled. A value out of range leaves its submenu unchecked.
    void ShowSettings(const TGameSettings& settings);

    // The items of a choice submenu in order, one a value; each carries its value.
    QList<QAction*> Items(TChoiceMenu menu) const;

    QMenu* PopupMenu1 = nullptr;
    // "Spiel"
    QAction* Neu = nullptr;
    QAction* Pause1 = nullptr;
    QAction* Highscore1 = nullptr;
    QAction* Highscorelschen1 = nullptr;
    QAction* Ende1 = nullptr;
    // "Optionen"
    QAction* mVorschauen = nullptr;
    QAction* mFehlerHilfe = nullptr;
    QAction* mTon = nullptr;
    QAction* mWertung = nullptr;
    QAction* FarbVerlauf = nullptr;
    QAction* Farben = nullptr;
    QAction* Tasten = nullptr;
    QAction* Animation1 = nullptr;
    QAction* Toolbar = nullptr;
    QAction* DosLaden = nullptr;
    QAction* Einstellungenspeichern1 = nullptr;
    // "Hilfe"
    QAction* Spielanleitung = nullptr;
    QAction* Steuerung1 = nullptr;
    QAction* ber3DKavorn = nullptr;
    // The popup's own items after its setting submenus.
    QAction* Pause2 = nullptr;
    QAction* NeuesSpiel1 = nullptr;

signals:
    // An item of a choice submenu has been chosen, in either menu.
    void Chosen(TChoiceMenu menu, int32_t value);

private:
    std::array<QActionGroup*, ChoiceMenuCount> Groups{};
};
