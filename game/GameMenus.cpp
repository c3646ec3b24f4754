// SPDX-License-Identifier: GPL-3.0-or-later
// The items of the main menu and the popup menu, their captions, keys and values.
#include "game/GameMenus.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include <span>

namespace {

// An item of a choice submenu: its name and caption.
struct TItemText {
    // Set as the Qt object name through fromLatin1, so it has to stay within Latin-1.
    const char* Name;
    // Read as UTF-8, which the umlauts need; the letter after "&" is the item's access key.
    const char* Caption;
};

// The position in an item table decides the value: an item stands for First plus its index.
// Inserting or reordering entries therefore changes which value an item sets.
constexpr TItemText LevelItems[] = {
    {"Level0", "&0"}, {"Level1", "&1"}, {"Level2", "&2"}, {"Level3", "&3"}, {"Level4", "&4"},
    {"Level5", "&5"}, {"Level6", "&6"}, {"Level7", "&7"}, {"Level8", "&8"}, {"Level9", "&9"}};
constexpr TItemText BreiteItems[] = {
    {"Breite3", "&3"}, {"Breite4", "&4"}, {"Breite5", "&5"}, {"Breite6", "&6"}, {"Breite7", "&7"}};
constexpr TItemText HoeheItems[] = {
    {"Hoehe3", "&3"}, {"Hoehe4", "&4"}, {"Hoehe5", "&5"}, {"Hoehe6", "&6"}, {"Hoehe7", "&7"}};
// Depths 6 to 9 take their digit as access key and 10 to 15 their last digit, 0 to 5. The last
// digits of 16, 17 and 18 are taken by then, so these have none.
constexpr TItemText TiefeItems[] = {{"Tiefe6", "&6"},   {"Tiefe7", "&7"},   {"Tiefe8", "&8"},
                                    {"Tiefe9", "&9"},   {"Tiefe10", "1&0"}, {"Tiefe11", "1&1"},
                                    {"Tiefe12", "1&2"}, {"Tiefe13", "1&3"}, {"Tiefe14", "1&4"},
                                    {"Tiefe15", "1&5"}, {"Tiefe16", "16"},  {"Tiefe17", "17"},
                                    {"Tiefe18", "18"}};
constexpr TItemText SetItems[] = {
    {"Einfach", "&Einfach"}, {"Mittel", "&Mittel"}, {"Schwer", "&Schwer"}};
// The ten digits are used up by 0 to 9, so 10 to 15 have no access key.
constexpr TItemText SchwierigkeitItems[] = {
    {"Schwierigkeit0", "&0"},  {"Schwierigkeit1", "&1"},  {"Schwierigkeit2", "&2"},
    {"Schwierigkeit3", "&3"},  {"Schwierigkeit4", "&4"},  {"Schwierigkeit5", "&5"},
    {"Schwierigkeit6", "&6"},  {"Schwierigkeit7", "&7"},  {"Schwierigkeit8", "&8"},
    {"Schwierigkeit9", "&9"},  {"Schwierigkeit10", "10"}, {"Schwierigkeit11", "11"},
    {"Schwierigkeit12", "12"}, {"Schwierigkeit13", "13"}, {"Schwierigkeit14", "14"},
    {"Schwierigkeit15", "15"}};
// These names carry no number; the value is the position alone, from 0 for mZufall to 5 for
// mGitter.
constexpr TItemText SzenarioItems[] = {{"mZufall", "&Zufall"}, {"mKaese", "&Käse"},
                                       {"mTuerme", "&Türme"},  {"mTurm", "T&urm"},
                                       {"mRoehre", "&Röhre"},  {"mGitter", "&Gitter"}};

// A choice submenu: where it stands in the menu bar and the popup, its items and first value.
struct TChoiceText {
    // The two submenus need object names of their own, although they show the same items.
    TItemText Main;
    TItemText Popup;
    // A view of one of the tables above, which last as long as the program; nothing is copied.
    std::span<const TItemText> Items;
    // The value of item 0. Breite starts at 3, so its item 2 stands for 3 + 2 = 5.
    int32_t First;
    int Default; // the position of the bold item; -1: none
};

// The rows follow the order of TChoiceMenu, because the constructor casts the row index to that
// type. A new choice needs its enumerator, its row, a higher ChoiceMenuCount and a case in
// SettingOf.
const TChoiceText ChoiceTexts[ChoiceMenuCount] = {
    {{"mLevel", "&Level"}, {"pLevel", "Level"}, LevelItems, 0, 5},
    {{"mBreite", "&Breite"}, {"pBreite", "Breite"}, BreiteItems, 3, 2},
    {{"mHoehe", "&Höhe"}, {"pHoehe", "Höhe"}, HoeheItems, 3, 2},
    {{"mTiefe", "&Tiefe"}, {"pTiefe", "Tiefe"}, TiefeItems, 6, -1},
    {{"mSet", "S&et"}, {"pSet", "Set"}, SetItems, 0, -1},
    {{"mSchwierigkeit", "Sch&wierigkeit"},
     {"pSchwierigkeit", "Schwierigkeit"},
     SchwierigkeitItems,
     0,
     -1},
    {{"mSzenario", "S&zenario"}, {"pSzenario", "Szenario"}, SzenarioItems, 0, -1}};

// A template because QMenuBar and QMenu each have an addMenu of their own, with no common base
// that declares it. The parent owns the new submenu.
template <class Parent> QMenu* AddSubmenu(Parent* parent, TItemText text) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(text.Caption));
    menu->setObjectName(QString::fromLatin1(text.Name));
    return menu;
}

// The menu owns the new action. An empty key sequence, the default, means no shortcut.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, QKeySequence key = {},
                 bool checkable = false) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(key);
    item->setCheckable(checkable);
    return item;
}

// The bold font belongs to the action and so shows in the popup as well; setDefaultAction marks it
// in the given menu only.
void MakeDefault(QMenu* menu, QAction* item) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    menu->setDefaultAction(item);
}

// The window is black with orange text; the menu bar keeps the ordinary menu colours, or its
// black captions would vanish on the black.
void KeepOrdinaryColours(QMenuBar* bar) {
    // Taken from the style, since the bar's own palette may already hold colours inherited from
    // the window.
    const QPalette standard = bar->style()->standardPalette();
    QPalette ordinary = bar->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // A widget inherits the roles its palette leaves unset. Setting each brush singly marks it
        // as the bar's own, so the window's colours no longer come through.
        const auto r = static_cast<QPalette::ColorRole>(role);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            ordinary.setBrush(group, r, standard.brush(group, r));
    }
    bar->setPalette(ordinary);
}

} // namespace

// The one place that ties a choice to its field. The reference lets SetSetting compare and write
// through the same call.
int32_t& SettingOf(TGameSettings& settings, TChoiceMenu menu) {
    switch (menu) {
    case TChoiceMenu::Level: return settings.StartLevel;
    case TChoiceMenu::Breite: return settings.Breite;
    case TChoiceMenu::Hoehe: return settings.Hoehe;
    case TChoiceMenu::Tiefe: return settings.Tiefe;
    case TChoiceMenu::Set: return settings.BlockSet;
    case TChoiceMenu::Schwierigkeit: return settings.Schwierigkeit;
    // Leaves the switch for the return below it, so that every path returns a value.
    case TChoiceMenu::Szenario: break;
    }
    return settings.Szenario;
}

int32_t SettingOf(const TGameSettings& settings, TChoiceMenu menu) {
    // Without the cast this overload would call itself without end. Nothing is written through it,
    // and the result is a copy.
    return SettingOf(const_cast<TGameSettings&>(settings), menu);
}

// The window owns this object. The order of the calls is the order on the bar: Spiel, the choice
// submenus, Optionen, Hilfe.
TGameMenus::TGameMenus(QMainWindow& window) : QObject(&window) {
    QMenuBar* bar = window.menuBar();
    KeepOrdinaryColours(bar);
    QMenu* spiel = AddSubmenu(bar, {"mDatei", "&Spiel"});
    Neu = AddItem(spiel, "Neu", "&Neu", Qt::Key_F2);
    // Qt flips the mark on a click before the handler runs, so the handler has to set it again
    // from the game's real state.
    Pause1 = AddItem(spiel, "Pause1", "&Pause", Qt::Key_F4, true);
    Highscore1 = AddItem(spiel, "Highscore1", "&Highscore", Qt::Key_F5);
    Highscorelschen1 = AddItem(spiel, "Highscorelschen1", "Highscore &löschen");
    Ende1 = AddItem(spiel, "Ende1", "&Ende", QKeySequence(Qt::ALT | Qt::Key_X));

    PopupMenu1 = new QMenu(&window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (int m = 0; m < ChoiceMenuCount; ++m) {
        const TChoiceText& text = ChoiceTexts[m];
        QMenu* menu = AddSubmenu(bar, text.Main);
        auto* group = new QActionGroup(this);
        // Choosing an item unmarks the one before. Clicking the marked item keeps its mark but
        // still emits triggered, so Chosen can repeat the current value.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (size_t i = 0; i < text.Items.size(); ++i) {
            QAction* item = AddItem(menu, text.Items[i].Name, text.Items[i].Caption, {}, true);
            // ShowSettings and the Chosen signal both read the value from here; Breite4 at index 1
            // gets 3 + 1 = 4.
            item->setData(text.First + static_cast<int32_t>(i));
            group->addAction(item);
        }
        // Looks the item up by position, so it has to come after the loop that adds the items.
        if (text.Default >= 0) MakeDefault(menu, menu->actions()[text.Default]);
        // Adds the same actions, not copies: mark, enabled state and font are shared, and the main
        // submenu still owns them.
        AddSubmenu(PopupMenu1, text.Popup)->addActions(group->actions());
        const auto which = static_cast<TChoiceMenu>(m);
        // The group reports a choice once, whichever menu it came from. setChecked does not emit
        // triggered, so ShowSettings can be called while a choice is handled without raising
        // Chosen again.
        connect(group, &QActionGroup::triggered, this,
                [this, which](QAction* item) { emit Chosen(which, item->data().toInt()); });
        Groups[m] = group;
    }
    // Has no shortcut of its own: F4 belongs to Pause1, and one key on two actions of a window
    // would be ambiguous.
    Pause2 = AddItem(PopupMenu1, "Pause2", "Pause");
    NeuesSpiel1 = AddItem(PopupMenu1, "NeuesSpiel1", "Neues Spiel");

    QMenu* optionen = AddSubmenu(bar, {"Optionen1", "&Optionen"});
    // Preview and error display exclude each other, but both may be off. They are in no group;
    // their click handlers switch the other one off.
    mVorschauen = AddItem(optionen, "mVorschauen", "&Vorschau", Qt::Key_F8, true);
    mFehlerHilfe = AddItem(optionen, "mFehlerHilfe", "&Fehleranzeige", Qt::Key_F10, true);
    mTon = AddItem(optionen, "mTon", "&Ton", Qt::Key_F7, true);
    mWertung = AddItem(optionen, "mWertung", "&Wertung", Qt::Key_F9, true);
    FarbVerlauf = AddItem(optionen, "FarbVerlauf", "Farbverlauf", {}, true);
    Farben = AddItem(optionen, "Farben", "F&arben");
    Tasten = AddItem(optionen, "Tasten", "Tasten&belegung…");
    Animation1 = AddItem(optionen, "Animation1", "Animation", {}, true);
    Toolbar = AddItem(optionen, "Toolbar", "Toolbar", {}, true);
    DosLaden = AddItem(optionen, "DosLaden", "Dos-Einstellungen laden");
    Einstellungenspeichern1 =
        AddItem(optionen, "Einstellungenspeichern1", "&Einstellungen speichern");

    QMenu* hilfe = AddSubmenu(bar, {"Hilfe1", "H&ilfe"});
    Spielanleitung = AddItem(hilfe, "Spielanleitung", "&Spielanleitung", Qt::Key_F1);
    Steuerung1 = AddItem(hilfe, "Steuerung1", "S&teuerung", Qt::Key_F3);
    ber3DKavorn = AddItem(hilfe, "ber3DKavorn", "&Über 3D-Kavorn", Qt::Key_F6);
}

QList<QAction*> TGameMenus::Items(TChoiceMenu menu) const {
    // The group keeps the order in which the constructor added the items, so the index equals the
    // value minus First.
    return Groups[static_cast<size_t>(menu)]->actions();
}

void TGameMenus::ShowSettings(const TGameSettings& settings) {
    for (int m = 0; m < ChoiceMenuCount; ++m) {
        const int32_t value = SettingOf(settings, static_cast<TChoiceMenu>(m));
        bool shown = false;
        for (QAction* item : Groups[m]->actions()) {
            // Compares values, not positions: a Breite of 5 finds the item at index 2.
            if (item->data().toInt() != value) continue;
            item->setChecked(true); // the group takes the mark off the other items
            shown = true;
        }
        // With a Breite of 9 no item matches, and the old mark would stay and show a wrong value.
        // The setting itself is not changed.
        if (!shown && Groups[m]->checkedAction()) Groups[m]->checkedAction()->setChecked(false);
    }
    // The limit itself is excluded: a limit of 4 leaves 0 to 3 enabled. This changes only what can
    // be clicked, not the mark set above.
    const int32_t limit = SchwierigkeitLimit(settings.Tiefe, settings.BlockSet);
    for (QAction* item : Items(TChoiceMenu::Schwierigkeit))
        item->setEnabled(item->data().toInt() < limit);
    // Pause1, FarbVerlauf and Toolbar can be checked too, but their marks are not touched here.
    mTon->setChecked(settings.Ton);
    mFehlerHilfe->setChecked(settings.FehlerAnzeige);
    mVorschauen->setChecked(settings.Vorschau);
    mWertung->setChecked(settings.Wertung);
    Animation1->setChecked(settings.Animation);
}
