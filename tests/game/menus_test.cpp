// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu and the pit's popup menu: their items, the check marks of both, the choice
// handlers that start new games, the difficulty rule and the option switches.
#include "FormFixture.h"
#include "support/RowName.h"

#include <QMap>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <string>
#include <vector>

namespace {

// ---- helpers ----

// One game setting with its two submenus; `First` is the value of the first item.
struct TChoice {
    std::string Name;
    // Item i stands for the value First + i; ItemOf relies on that order.
    QList<QAction*> Main;
    QList<QAction*> Pop; // the same submenu in the popup menu
    // A copy of the setting taken when Choices ran. It does not follow later changes, so tests
    // fetch the choice again after triggering an item.
    int32_t Value;
    int32_t First;
};

// Pairs each setting's current value with its items from both menus. The names are the keys that
// ChoiceNamed looks up and that the parameter tables below use, so a renamed entry has to be
// renamed there too.
std::vector<TChoice> Choices(TSpielFlaeche_Form& f) {
    const TGameSettings& s = f.Parts().Cycle.Settings;
    return {
        {"Level", MainItems(f, TChoiceMenu::Level), PopupItems(f, TChoiceMenu::Level), s.StartLevel,
         0},
        {"Breite", MainItems(f, TChoiceMenu::Breite), PopupItems(f, TChoiceMenu::Breite), s.Breite,
         3},
        {"Hoehe", MainItems(f, TChoiceMenu::Hoehe), PopupItems(f, TChoiceMenu::Hoehe), s.Hoehe, 3},
        {"Tiefe", MainItems(f, TChoiceMenu::Tiefe), PopupItems(f, TChoiceMenu::Tiefe), s.Tiefe, 6},
        {"Set", MainItems(f, TChoiceMenu::Set), PopupItems(f, TChoiceMenu::Set), s.BlockSet, 0},
        {"Schwierigkeit", MainItems(f, TChoiceMenu::Schwierigkeit),
         PopupItems(f, TChoiceMenu::Schwierigkeit), s.Schwierigkeit, 0},
        {"Szenario", MainItems(f, TChoiceMenu::Szenario), PopupItems(f, TChoiceMenu::Szenario),
         s.Szenario, 0}};
}

// Selects whose list ItemOf takes the item from: the menu bar's submenu or the popup's.
enum class Which { Main, Pop };

// Builds the whole list anew on each call, so Value is the setting as it stands now. An unknown
// name records a failure and gives a choice with empty lists.
TChoice ChoiceNamed(TSpielFlaeche_Form& f, const std::string& name) {
    for (const TChoice& c : Choices(f))
        if (c.Name == name) return c;
    ADD_FAILURE() << "no setting " << name;
    return {};
}

// Gives the values of the checked items in menu order. A list and not a single value, so that no
// check mark and two check marks both show up in a comparison.
std::vector<int> CheckedTags(const QList<QAction*>& items) {
    std::vector<int> tags;
    for (QAction* item : items)
        if (item->isChecked()) tags.push_back(item->data().toInt());
    return tags;
}

// The same for the items that can be chosen; a gap in the enabled range shows up as a gap in the
// result.
std::vector<int> EnabledTags(const QList<QAction*>& items) {
    std::vector<int> tags;
    for (QAction* item : items)
        if (item->isEnabled()) tags.push_back(item->data().toInt());
    return tags;
}

// Both ends are included: Range(0, 7) has eight numbers. With `to` below `from` the result is
// empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// Every game-setting submenu of both menus checks exactly its setting's item.
void ExpectChecksShowSettings(TSpielFlaeche_Form& f) {
    // The choices are read from the form here, so the marks are compared with the settings at the
    // time of the call.
    for (const TChoice& c : Choices(f)) {
        SCOPED_TRACE(c.Name);
        // The braces make a list of one element holding the value, so the comparison fails on a
        // second check mark as well as on a wrong one.
        EXPECT_EQ(CheckedTags(c.Main), std::vector<int>{c.Value});
        EXPECT_EQ(CheckedTags(c.Pop), std::vector<int>{c.Value});
    }
}

// The index is the distance from the first value: depth 12 with First 6 is item 6. The value has
// to lie in the submenu's range, because at() does not accept an index outside the list.
QAction* ItemOf(const TChoice& c, Which which, int value) {
    return (which == Which::Main ? c.Main : c.Pop).at(value - c.First);
}

// ---- the items ----

struct TItem {
    // The object name of the action, by which the test finds it, not the text the player sees.
    std::string Name;
    std::string Caption;
    QKeySequence Key;
    int Tag; // -1: none
};

// Fixed entries are written out; the numbered ones are made in loops, with the setting's value as
// part of the object name and as the tag. The captions carry their '&', so a moved mnemonic counts
// as a difference.
std::vector<TItem> DocumentedItems() {
    std::vector<TItem> items = {
        {"Neu", "&Neu", QKeySequence(Qt::Key_F2), -1},
        {"Pause1", "&Pause", QKeySequence(Qt::Key_F4), -1},
        {"Highscore1", "&Highscore", QKeySequence(Qt::Key_F5), -1},
        {"Highscorelschen1", "Highscore &löschen", {}, -1},
        {"Ende1", "&Ende", QKeySequence(Qt::ALT | Qt::Key_X), -1},
        {"Einfach", "&Einfach", {}, 0},
        {"Mittel", "&Mittel", {}, 1},
        {"Schwer", "&Schwer", {}, 2},
        {"mZufall", "&Zufall", {}, 0},
        {"mKaese", "&Käse", {}, 1},
        {"mTuerme", "&Türme", {}, 2},
        {"mTurm", "T&urm", {}, 3},
        {"mRoehre", "&Röhre", {}, 4},
        {"mGitter", "&Gitter", {}, 5},
        {"mVorschauen", "&Vorschau", QKeySequence(Qt::Key_F8), -1},
        {"mFehlerHilfe", "&Fehleranzeige", QKeySequence(Qt::Key_F10), -1},
        {"mTon", "&Ton", QKeySequence(Qt::Key_F7), -1},
        {"mWertung", "&Wertung", QKeySequence(Qt::Key_F9), -1},
        {"FarbVerlauf", "Farbverlauf", {}, -1},
        {"Farben", "F&arben", {}, -1},
        {"Animation1", "Animation", {}, -1},
        {"Toolbar", "Toolbar", {}, -1},
        {"DosLaden", "Dos-Einstellungen laden", {}, -1},
        {"Einstellungenspeichern1", "&Einstellungen speichern", {}, -1},
        {"Spielanleitung", "&Spielanleitung", QKeySequence(Qt::Key_F1), -1},
        {"Steuerung1", "S&teuerung", QKeySequence(Qt::Key_F3), -1},
        {"ber3DKavorn", "&Über 3D-Kavorn", QKeySequence(Qt::Key_F6), -1},
        {"Pause2", "Pause", {}, -1},
        {"NeuesSpiel1", "Neues Spiel", {}, -1},
    };
    // Entry 0 belongs to depth 6. Depths 6 to 9 use their own digit and 10 to 15 their second one,
    // which uses up all ten digits; 16, 17 and 18 therefore have no mnemonic.
    const char* tiefeCaptions[] = {"&6",  "&7",  "&8",  "&9", "1&0", "1&1", "1&2",
                                   "1&3", "1&4", "1&5", "16", "17",  "18"};
    for (int v = 6; v <= 18; ++v) {
        items.push_back({"Tiefe" + std::to_string(v), tiefeCaptions[v - 6], {}, v});
    }
    for (int v = 0; v <= 9; ++v) {
        items.push_back({"Level" + std::to_string(v), "&" + std::to_string(v), {}, v});
    }
    // Width and height have the same range, 3 to 7, so one loop makes both.
    for (int v = 3; v <= 7; ++v) {
        items.push_back({"Breite" + std::to_string(v), "&" + std::to_string(v), {}, v});
        items.push_back({"Hoehe" + std::to_string(v), "&" + std::to_string(v), {}, v});
    }
    for (int v = 0; v <= 15; ++v) {
        // Only the one-digit values get a mnemonic; 10 to 15 would have to share a digit with an
        // earlier item.
        const std::string caption = v <= 9 ? "&" + std::to_string(v) : std::to_string(v);
        items.push_back({"Schwierigkeit" + std::to_string(v), caption, {}, v});
    }
    return items;
}

TEST_F(FormTest, EveryDocumentedItemStandsWithItsCaptionShortcutAndTag) {
    for (const TItem& item : DocumentedItems()) {
        SCOPED_TRACE(item.Name);
        // All actions of that name are collected, not just the first, so a name given twice fails
        // the size check below. That check also ends the test before found[0] is read from an
        // empty list.
        const auto found = F().findChildren<QAction*>(QString::fromStdString(item.Name));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0]->text(), QString::fromStdString(item.Caption));
        EXPECT_EQ(found[0]->shortcut(), item.Key);
        // Items without a value are not looked at further; their data is left open here.
        if (item.Tag >= 0) {
            EXPECT_EQ(found[0]->data().toInt(), item.Tag);
        }
    }
}

TEST_F(FormTest, MenuBarHoldsTheTenSubmenusInOrder) {
    QStringList titles;
    for (QAction* a : F().menuBar()->actions()) titles << a->text();
    // The order is relied on elsewhere: PopupSubmenusShowTheVeryItemsOfTheMainMenu finds each
    // setting's submenu by its position after "Spiel".
    EXPECT_EQ(titles, QStringList({"&Spiel", "&Level", "&Breite", "&Höhe", "&Tiefe", "S&et",
                                   "Sch&wierigkeit", "S&zenario", "&Optionen", "H&ilfe"}));
}

// The letter after a single '&' of a caption, in small letters; none without one ("&&" is an
// ampersand shown as it is).
std::optional<QChar> Mnemonic(const QString& caption) {
    // The bound leaves out the last character, so a '&' at the very end, as in "Ende&", has no
    // letter after it and gives none.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        // Both characters of the pair are passed over, one here and one by the loop. In "Laden &&
        // &Speichern" the pair is at 6 and 7, the search goes on at 8, and the '&' at 9 gives 's'.
        // Without the extra step the second '&' of the pair would be read as a marker.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Small letters make "&Ton" and "S&teuerung" comparable: Alt does not tell capitals apart.
        return caption[i + 1].toLower();
    }
    return std::nullopt;
}

TEST(MenuMnemonics, AreReadFromTheCaption) {
    EXPECT_EQ(Mnemonic(QStringLiteral("Tasten&belegung…")), QChar(u'b'));
    EXPECT_EQ(Mnemonic(QStringLiteral("&Über 3D-Kavorn")), QChar(u'ü'));
    EXPECT_EQ(Mnemonic(QStringLiteral("Laden && &Speichern")), QChar(u's'));
    EXPECT_EQ(Mnemonic(QStringLiteral("Farbverlauf")), std::nullopt);
    EXPECT_EQ(Mnemonic(QStringLiteral("Ende&")), std::nullopt);
}

// Alt and a letter picks one item in each menu: no two items of a menu share their letter.
TEST_F(FormTest, EveryMenuGivesEachOfItsLettersToOneItemOnly) {
    struct TMenuOf {
        QString Name;
        QList<QAction*> Items;
    };
    std::vector<TMenuOf> menus{{QStringLiteral("menu bar"), F().menuBar()->actions()},
                               {QStringLiteral("popup"), M().PopupMenu1->actions()}};
    int itemsWithALetter = 0;
    // The list doubles as a queue: submenus found on the way are added at its end and visited
    // later, so the size is read again on each round. An index stays valid when the vector grows,
    // an iterator would not.
    for (size_t m = 0; m < menus.size(); ++m) {
        const TMenuOf menu = menus[m]; // a copy: the list grows below
        SCOPED_TRACE(menu.Name.toStdString());
        // A new map for each menu, because a letter may well be used again in another menu.
        QMap<QChar, QString> owner;
        for (QAction* item : menu.Items) {
            if (item->isSeparator()) continue;
            // Each of the bar's ten titles and the popup's seven settings adds one entry. With the
            // two starting entries that gives the 19 expected at the end, provided no submenu
            // holds a further one.
            if (QMenu* sub = item->menu())
                menus.push_back({menu.Name + " > " + item->text(), sub->actions()});
            const std::optional<QChar> letter = Mnemonic(item->text());
            if (!letter) continue;
            ++itemsWithALetter;
            EXPECT_FALSE(owner.contains(*letter))
                << "\"" << item->text().toStdString() << "\" and \""
                << owner.value(*letter).toStdString() << "\" share the letter "
                << QString(*letter).toStdString();
            owner.insert(*letter, item->text());
        }
    }
    // The bar, the popup menu and all their submenus were looked at.
    EXPECT_EQ(menus.size(), 2u + 10u + 7u);
    // A lower bound, so that the test cannot pass merely because hardly any letters were read.
    EXPECT_GT(itemsWithALetter, 60);
}

TEST_F(FormTest, TheKeyDialogHasALetterOfItsOwnInOptionen) {
    // "&Ton" in the same menu already answers to 't', so this item is marked at its 'b' instead.
    EXPECT_EQ(Mnemonic(M().Tasten->text()), QChar(u'b'));
    EXPECT_NE(Mnemonic(M().mTon->text()), Mnemonic(M().Tasten->text()));
}

TEST_F(FormTest, PopupMenuHoldsTheSettingsThenPauseAndNewGame) {
    QStringList titles;
    for (QAction* a : M().PopupMenu1->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"Level", "Breite", "Höhe", "Tiefe", "Set", "Schwierigkeit",
                                   "Szenario", "Pause", "Neues Spiel"}));
}

TEST_F(FormTest, PopupSubmenusShowTheVeryItemsOfTheMainMenu) {
    // Used for the failure text only, but it has to follow the order of TChoiceMenu to name the
    // right submenu.
    const char* names[] = {"Level", "Breite", "Hoehe", "Tiefe", "Set", "Schwierigkeit", "Szenario"};
    for (int m = 0; m < ChoiceMenuCount; ++m) {
        SCOPED_TRACE(names[m]);
        const auto menu = static_cast<TChoiceMenu>(m);
        // The bar starts with "Spiel", which is no setting, hence m + 1. The popup starts with the
        // settings themselves and needs no offset.
        auto* main = F().menuBar()->actions().at(m + 1)->menu();
        auto* popup = M().PopupMenu1->actions().at(m)->menu();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(main->actions().isEmpty());
        // This compares pointers, not captions. Since both menus show the same QAction objects, a
        // check mark or a disabled state set on one is there in the other too.
        EXPECT_EQ(popup->actions(), main->actions()); // the same objects in the same order
        EXPECT_EQ(MainItems(F(), menu), main->actions());
    }
}

TEST_F(FormTest, ItemOfEachValueSitsAtItsPositionInBothSubmenus) {
    for (const TChoice& c : Choices(F())) {
        SCOPED_TRACE(c.Name);
        for (qsizetype i = 0; i < c.Main.size(); ++i) {
            // This is what ItemOf's arithmetic rests on: the third item of Breite, i = 2, has to
            // carry 3 + 2 = 5.
            EXPECT_EQ(c.Main[i]->data().toInt(), c.First + static_cast<int>(i));
            EXPECT_EQ(c.Pop[i]->data().toInt(), c.First + static_cast<int>(i));
            // And in the submenu that shows it, at the same position.
            ASSERT_FALSE(c.Main[i]->associatedObjects().isEmpty());
            // The action belongs to more than one widget, as both menus show it. The first one is
            // enough here, as another test shows that both submenus list the same actions in the
            // same order.
            auto* menu = qobject_cast<QMenu*>(c.Main[i]->associatedObjects().first());
            ASSERT_NE(menu, nullptr);
            // indexOf gives -1 for an action the menu does not hold, so that case fails here as
            // well.
            EXPECT_EQ(menu->actions().indexOf(c.Main[i]), static_cast<int>(i));
        }
    }
}

TEST_F(FormTest, LevelBreiteAndHoeheFiveAreTheBoldDefaultItems) {
    // The positions differ because the first values do: Level starts at 0, so 5 is item 5, while
    // Breite and Hoehe start at 3, so 5 is item 2.
    for (QAction* item :
         {MainItems(F(), TChoiceMenu::Level)[5], MainItems(F(), TChoiceMenu::Breite)[2],
          MainItems(F(), TChoiceMenu::Hoehe)[2]}) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_TRUE(item->font().bold());
    }
    // Neighbours and end items that must stay plain. Tiefe's item 6 is depth 12, the depth checked
    // at start-up, and yet it is not bold.
    for (QAction* item :
         {MainItems(F(), TChoiceMenu::Level)[4], MainItems(F(), TChoiceMenu::Breite)[0],
          MainItems(F(), TChoiceMenu::Hoehe)[4], MainItems(F(), TChoiceMenu::Tiefe)[6]})
        EXPECT_FALSE(item->font().bold()) << item->objectName().toStdString();
}

TEST_F(FormTest, PitViewOpensThePopupMenuAtTheCursor) {
    // Only with this policy does Qt turn a right click into the signal that is emitted by hand
    // below.
    EXPECT_EQ(View().contextMenuPolicy(), Qt::CustomContextMenu);
    emit View().customContextMenuRequested(QPoint(20, 30));
    // The check can only be reached if the handler returns while the menu is open; a handler that
    // waited for the menu to close would hold the test up at the emit.
    EXPECT_TRUE(M().PopupMenu1->isVisible());
    M().PopupMenu1->hide();
}

// ---- check marks ----

TEST_F(FormTest, StartShowsTheDefaultsCheckedInBothMenus) {
    ExpectChecksShowSettings(F());
    // The helper above only compares the marks with the settings, whatever those are. The literal
    // values here and below pin down the defaults themselves.
    EXPECT_EQ(CheckedTags(MainItems(F(), TChoiceMenu::Level)), std::vector<int>{5});
    EXPECT_EQ(CheckedTags(PopupItems(F(), TChoiceMenu::Tiefe)), std::vector<int>{12});
    EXPECT_TRUE(M().mTon->isChecked());
    EXPECT_TRUE(M().mWertung->isChecked());
    EXPECT_TRUE(M().Animation1->isChecked());
    EXPECT_FALSE(M().mVorschauen->isChecked());
    EXPECT_FALSE(M().mFehlerHilfe->isChecked());
    EXPECT_FALSE(M().FarbVerlauf->isChecked());
    EXPECT_FALSE(M().Pause1->isChecked());
}

struct TChange {
    const char* Name;
    const char* Setting;
    Which Menu;
    int Value;
    // GoogleTest finds this friend by the argument's type and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const TChange& c, std::ostream* os) { *os << c.Name; }
};

class MenuChangeTest : public FormTest, public testing::WithParamInterface<TChange> {};

TEST_P(MenuChangeTest, BothMenusCarryTheSameCheckMarksAfterwards) {
    const TChange& change = GetParam();
    // trigger() takes the same path as a click, including the item's own change of check mark and
    // its refusal when disabled.
    ItemOf(ChoiceNamed(F(), change.Setting), change.Menu, change.Value)->trigger();
    // Fetched a second time on purpose: the Value of the first choice was copied before the item
    // was triggered.
    EXPECT_EQ(ChoiceNamed(F(), change.Setting).Value, change.Value);
    ExpectChecksShowSettings(F());
}

// Each setting is changed once from either menu. The values have to be enabled at the start: depth
// 12 with the hard set offers difficulties 0 to 7, so 7 is the highest that can stand here. The
// last two cases choose the defaults, level 5 and depth 12, again: the mark must stay and not be
// toggled away.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, MenuChangeTest,
    testing::Values(TChange{"LevelFromMain", "Level", Which::Main, 2},
                    TChange{"LevelFromPopup", "Level", Which::Pop, 9},
                    TChange{"BreiteFromMain", "Breite", Which::Main, 3},
                    TChange{"BreiteFromPopup", "Breite", Which::Pop, 7},
                    TChange{"HoeheFromMain", "Hoehe", Which::Main, 6},
                    TChange{"HoeheFromPopup", "Hoehe", Which::Pop, 4},
                    TChange{"TiefeFromMain", "Tiefe", Which::Main, 18},
                    TChange{"TiefeFromPopup", "Tiefe", Which::Pop, 6},
                    TChange{"SetFromMain", "Set", Which::Main, 0},
                    TChange{"SetFromPopup", "Set", Which::Pop, 1},
                    TChange{"SchwierigkeitFromMain", "Schwierigkeit", Which::Main, 3},
                    TChange{"SchwierigkeitFromPopup", "Schwierigkeit", Which::Pop, 7},
                    TChange{"SzenarioFromMain", "Szenario", Which::Main, 5},
                    TChange{"SzenarioFromPopup", "Szenario", Which::Pop, 1},
                    TChange{"CheckedLevelChosenAgain", "Level", Which::Main, 5},
                    TChange{"CheckedTiefeChosenAgainFromPopup", "Tiefe", Which::Pop, 12}),
    RowName);

TEST_F(FormTest, SeveralChangesInARowKeepBothMenusAlike) {
    // Breite is changed from the popup and then from the main menu, so the second choice has to
    // clear the mark that the first one set in both.
    ItemOf(ChoiceNamed(F(), "Breite"), Which::Pop, 4)->trigger();
    ItemOf(ChoiceNamed(F(), "Breite"), Which::Main, 6)->trigger();
    ItemOf(ChoiceNamed(F(), "Level"), Which::Pop, 0)->trigger();
    ItemOf(ChoiceNamed(F(), "Szenario"), Which::Main, 3)->trigger();
    ExpectChecksShowSettings(F());
    EXPECT_EQ(C().Settings.Breite, 6);
}

TEST_F(FormTest, ChecksFollowSettingsChangedElsewhere) {
    // Written straight into the settings, past the menus' handlers. The marks are not compared
    // until ShowSettings has been called with the new values.
    C().Settings.Breite = 7;
    C().Settings.Tiefe = 9;
    C().Settings.BlockSet = 0;
    C().Settings.Ton = false;
    C().Settings.Vorschau = true;
    C().Settings.Animation = false;
    M().ShowSettings(C().Settings);
    ExpectChecksShowSettings(F());
    EXPECT_FALSE(M().mTon->isChecked());
    EXPECT_TRUE(M().mVorschauen->isChecked());
    EXPECT_FALSE(M().Animation1->isChecked());
}

TEST_F(FormTest, SettingsOutOfRangeLeaveTheirSubmenusUnchecked) {
    // Each value lies outside its submenu, some below and some above: Breite ends at 7, Hoehe
    // starts at 3, Tiefe ends at 18. No item stands for such a value, and the nearest one must not
    // be marked in its place.
    C().Settings.Breite = 9;
    C().Settings.Hoehe = 2;
    C().Settings.Tiefe = 40;
    C().Settings.StartLevel = -1;
    C().Settings.BlockSet = 3;
    C().Settings.Schwierigkeit = 16;
    C().Settings.Szenario = 6;
    M().ShowSettings(C().Settings);
    for (const TChoice& c : Choices(F())) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(CheckedTags(c.Main).empty());
        EXPECT_TRUE(CheckedTags(c.Pop).empty());
    }
}

// ---- choosing starts a new game, unless the value is the current one ----

struct TChoiceCase {
    const char* Name;
    const char* Setting;
    Which Menu;
    friend void PrintTo(const TChoiceCase& c, std::ostream* os) { *os << c.Name; }
};

class ChoiceGameTest : public FormTest, public testing::WithParamInterface<TChoiceCase> {};

TEST_P(ChoiceGameTest, CheckedItemStartsNoGame) {
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    // c.Value is the current setting, so this is the item that already has the check mark.
    ItemOf(c, GetParam().Menu, c.Value)->trigger();
    EXPECT_FALSE(C().GameStarted());
    EXPECT_FALSE(C().Timer1().Enabled());
    ExpectChecksShowSettings(F());
}

TEST_P(ChoiceGameTest, CheckedItemLeavesARunningGameAlone) {
    C().NewGame();
    // A score that a new game would set back to 0. If it is still there after the choice, the
    // running game was left alone.
    C().SetCounter(TCounter::Punkte, 777);
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    ItemOf(c, GetParam().Menu, c.Value)->trigger();
    EXPECT_EQ(C().Punkte(), 777);
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_P(ChoiceGameTest, AnyOtherValueAbandonsTheGameAndStartsANewOne) {
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 777);
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    // The next value, going round to the first after the last, so the result is in range and never
    // the current one. Level 5 gives 0 + 6 % 10 = 6, set 2 gives 0 + 3 % 3 = 0. Difficulty 0 gives
    // 1, which is enabled at the start.
    const int other = c.First + (c.Value - c.First + 1) % static_cast<int>(c.Main.size());
    ItemOf(c, GetParam().Menu, other)->trigger();
    EXPECT_EQ(ChoiceNamed(F(), GetParam().Setting).Value, other);
    // The 777 from above is gone, which shows that the old game was given up and not carried on
    // with the new setting.
    EXPECT_EQ(C().Punkte(), 0);
    EXPECT_TRUE(C().GameStarted());
}

TEST_P(ChoiceGameTest, OtherValueStartsTheFirstGameFromIdle) {
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    const int other = c.First + (c.Value - c.First + 1) % static_cast<int>(c.Main.size());
    // Unlike the test before, no game has been started here, so the choice alone has to start one.
    ItemOf(c, GetParam().Menu, other)->trigger();
    EXPECT_TRUE(C().GameStarted());
}

INSTANTIATE_TEST_SUITE_P(
    EverySetting, ChoiceGameTest,
    testing::Values(TChoiceCase{"LevelMain", "Level", Which::Main},
                    TChoiceCase{"LevelPopup", "Level", Which::Pop},
                    TChoiceCase{"BreiteMain", "Breite", Which::Main},
                    TChoiceCase{"BreitePopup", "Breite", Which::Pop},
                    TChoiceCase{"HoeheMain", "Hoehe", Which::Main},
                    TChoiceCase{"HoehePopup", "Hoehe", Which::Pop},
                    TChoiceCase{"TiefeMain", "Tiefe", Which::Main},
                    TChoiceCase{"TiefePopup", "Tiefe", Which::Pop},
                    TChoiceCase{"SetMain", "Set", Which::Main},
                    TChoiceCase{"SetPopup", "Set", Which::Pop},
                    TChoiceCase{"SchwierigkeitMain", "Schwierigkeit", Which::Main},
                    TChoiceCase{"SchwierigkeitPopup", "Schwierigkeit", Which::Pop},
                    TChoiceCase{"SzenarioMain", "Szenario", Which::Main},
                    TChoiceCase{"SzenarioPopup", "Szenario", Which::Pop}),
    RowName);

TEST_F(FormTest, SettersCalledWithTheCurrentValueStartNoGame) {
    // A copy, so that the values passed below are those from before the first call.
    const TGameSettings s = C().Settings;
    Choose(TChoiceMenu::Level, s.StartLevel);
    Choose(TChoiceMenu::Breite, s.Breite);
    Choose(TChoiceMenu::Hoehe, s.Hoehe);
    Choose(TChoiceMenu::Tiefe, s.Tiefe);
    Choose(TChoiceMenu::Set, s.BlockSet);
    Choose(TChoiceMenu::Schwierigkeit, s.Schwierigkeit);
    Choose(TChoiceMenu::Szenario, s.Szenario);
    EXPECT_FALSE(C().GameStarted());
    // The counter-check: one call with a different value does start a game, so the calls above did
    // reach the handlers and were turned down for their values.
    Choose(TChoiceMenu::Tiefe, s.Tiefe + 1);
    EXPECT_TRUE(C().GameStarted());
}

// ---- the difficulty rule ----

struct TLimitCase {
    const char* Name;
    int Tiefe;
    int BlockSet;
    // As a count it is one more than the highest enabled difficulty: limit 8 means 0 to 7.
    int Limit; // items 0 .. Limit-1 enabled
    friend void PrintTo(const TLimitCase& c, std::ostream* os) { *os << c.Name; }
};

class DifficultyRuleTest : public FormTest, public testing::WithParamInterface<TLimitCase> {};

TEST_P(DifficultyRuleTest, EnablesTheItemsBelowTheLimitInBothMenus) {
    const TLimitCase& c = GetParam();
    // Both choices go through the handlers, so the rule is applied again when either value
    // changes. Depth 12 and the hard set are the values at start, so that row triggers no change
    // and checks the state the form began with.
    Choose(TChoiceMenu::Set, c.BlockSet);
    Choose(TChoiceMenu::Tiefe, c.Tiefe);
    const std::vector<int> expected = Range(0, c.Limit - 1);
    EXPECT_EQ(EnabledTags(MainItems(F(), TChoiceMenu::Schwierigkeit)), expected);
    EXPECT_EQ(EnabledTags(PopupItems(F(), TChoiceMenu::Schwierigkeit)), expected);
}

// In these rows the limit is the depth less 4 for the hard set, as in 12 - 4 = 8, and the depth
// less 2 for the other two, as in 6 - 2 = 4. At depth 18 the latter gives 16, which is all the
// items there are.
INSTANTIATE_TEST_SUITE_P(Cases, DifficultyRuleTest,
                         testing::Values(TLimitCase{"Depth18EasySetAll", 18, 0, 16},
                                         TLimitCase{"Depth18MediumSetAll", 18, 1, 16},
                                         TLimitCase{"Depth18HardSet", 18, 2, 14},
                                         TLimitCase{"Depth12HardSet", 12, 2, 8},
                                         TLimitCase{"Depth6HardSet", 6, 2, 2},
                                         TLimitCase{"Depth6MediumSet", 6, 1, 4},
                                         TLimitCase{"Depth6EasySet", 6, 0, 4}),
                         RowName);

TEST_F(FormTest, StartUpAppliesTheDifficultyRule) {
    // Depth 12 with the hard set: 0 to 7.
    EXPECT_EQ(EnabledTags(MainItems(F(), TChoiceMenu::Schwierigkeit)), Range(0, 7));
    // The popup is checked separately, so that the test also holds if the two menus should one day
    // get items of their own.
    EXPECT_EQ(EnabledTags(PopupItems(F(), TChoiceMenu::Schwierigkeit)), Range(0, 7));
}

// A difficulty whose item the new depth disables keeps its value, but the pit is filled only
// as far as the highest difficulty the menus offer, so that a game can still start.
TEST_F(FormTest, DifficultyAboveTheDepthChosenThroughTheMenusFillsOnlyWhatTheMenusOffer) {
    // Gitter: a known number of cells in every filled layer of a 5 x 5 pit.
    MainItems(F(), TChoiceMenu::Szenario)[5]->trigger();
    // The depth has to be raised before the difficulty: at depth 12 with the hard set item 13 is
    // disabled and triggering it would do nothing. At depth 18 the limit is 14, so 13 is the
    // highest that can be chosen.
    MainItems(F(), TChoiceMenu::Tiefe)[18 - 6]->trigger();
    PopupItems(F(), TChoiceMenu::Schwierigkeit)[13]->trigger();
    ASSERT_EQ(C().Settings.Schwierigkeit, 13);
    // Layers are counted from the top and filled from the bottom. Thirteen layers of a pit 18 deep
    // are 6 to 18, so layer 5 is the lowest empty one and layer 6 the highest filled one.
    EXPECT_EQ(Pit().LayerCount[18 - 13], 0);
    EXPECT_EQ(Pit().LayerCount[18 - 12], 12);

    // The limit falls from 14 to 2 while the setting stays at 13, which is now far beyond what is
    // enabled.
    MainItems(F(), TChoiceMenu::Tiefe)[0]->trigger(); // depth 6
    EXPECT_EQ(C().Settings.Tiefe, 6);
    EXPECT_EQ(C().Settings.Schwierigkeit, 13);
    EXPECT_EQ(EnabledTags(MainItems(F(), TChoiceMenu::Schwierigkeit)), Range(0, 1));
    EXPECT_EQ(EnabledTags(PopupItems(F(), TChoiceMenu::Schwierigkeit)), Range(0, 1));
    // The check mark follows the stored setting, not the enabled range, so a disabled item can be
    // the checked one.
    EXPECT_EQ(CheckedTags(MainItems(F(), TChoiceMenu::Schwierigkeit)), std::vector<int>{13});
    EXPECT_EQ(CheckedTags(PopupItems(F(), TChoiceMenu::Schwierigkeit)), std::vector<int>{13});
    // The new game's pit: one layer, the highest difficulty offered; the game runs and the
    // gauge shows that layer.
    EXPECT_EQ(Pit().Tiefe, 6);
    EXPECT_TRUE(Pit().InvariantHolds());
    for (int z = 1; z <= 5; ++z) EXPECT_EQ(Pit().LayerCount[z], 0) << "layer " << z;
    EXPECT_EQ(Pit().LayerCount[6], 12);
    // Layers below the new floor have to be empty too: the pit before was 18 deep and had them
    // filled.
    for (int z = 7; z <= MaxTiefe; ++z) EXPECT_EQ(Pit().LayerCount[z], 0) << "layer " << z;
    EXPECT_FALSE(C().GameOver());
    EXPECT_TRUE(C().Timer1().Enabled());
    // The panels count filled layers from the bottom of the gauge, so one layer shows panel 1 and
    // leaves panel 2 hidden.
    EXPECT_FALSE(W().DepthPanels[1]->isHidden());
    EXPECT_TRUE(W().DepthPanels[2]->isHidden());

    MainItems(F(), TChoiceMenu::Set)[1]->trigger(); // medium set: up to three layers
    // Depth 6 with the medium set has the limit 4. The stored 13 is cut to 3 when the pit is
    // filled, which gives layers 4 to 6 and, on the gauge, panels 1 to 3.
    EXPECT_EQ(EnabledTags(MainItems(F(), TChoiceMenu::Schwierigkeit)), Range(0, 3));
    EXPECT_EQ(EnabledTags(PopupItems(F(), TChoiceMenu::Schwierigkeit)), Range(0, 3));
    EXPECT_EQ(C().Settings.Schwierigkeit, 13);
    EXPECT_EQ(CheckedTags(PopupItems(F(), TChoiceMenu::Schwierigkeit)), std::vector<int>{13});
    EXPECT_TRUE(Pit().InvariantHolds());
    for (int z = 1; z <= 3; ++z) EXPECT_EQ(Pit().LayerCount[z], 0) << "layer " << z;
    for (int z = 4; z <= 6; ++z) EXPECT_EQ(Pit().LayerCount[z], 12) << "layer " << z;
    EXPECT_FALSE(W().DepthPanels[3]->isHidden());
    EXPECT_TRUE(W().DepthPanels[4]->isHidden());
}

TEST_F(FormTest, DisabledDifficultyItemCannotBeChosen) {
    MainItems(F(), TChoiceMenu::Tiefe)[0]->trigger(); // depth 6, hard set: 2 and up disabled
    // Choosing the depth has started a game; with its timer stopped, the game does not move on by
    // itself during the checks.
    C().StopTimer();
    // QAction ignores trigger() on a disabled action, so no handler runs and the setting keeps its
    // 0 from the start.
    MainItems(F(), TChoiceMenu::Schwierigkeit)[5]->trigger();
    EXPECT_EQ(C().Settings.Schwierigkeit, 0);
    EXPECT_EQ(CheckedTags(MainItems(F(), TChoiceMenu::Schwierigkeit)), std::vector<int>{0});
}

// ---- option switches ----

struct TSwitchCase {
    const char* Name;
    // Pointers to members let one test body serve every switch: they name the item and its option
    // without an object and are applied to the form's own menus and settings in the test.
    QAction* TGameMenus::*Item;
    bool TGameSettings::*Option;
    friend void PrintTo(const TSwitchCase& c, std::ostream* os) { *os << c.Name; }
};

class OptionSwitchTest : public FormTest, public testing::WithParamInterface<TSwitchCase> {};

TEST_P(OptionSwitchTest, InvertsItsCheckMarkAndOptionWithoutANewGame) {
    QAction* item = M().*GetParam().Item;
    C().NewGame();
    // The score and the timer's interval together tell whether the game went on undisturbed; both
    // are compared after the two switches.
    C().SetCounter(TCounter::Punkte, 777);
    const int interval = C().Timer1().Interval();
    const bool before = C().Settings.*GetParam().Option;
    // Item and option have to agree at the outset, or the inversions below would prove nothing
    // about the pair.
    ASSERT_EQ(item->isChecked(), before);

    item->trigger();
    EXPECT_EQ(C().Settings.*GetParam().Option, !before);
    EXPECT_EQ(item->isChecked(), !before);
    // The second trigger goes the other way, so both directions are covered whatever the default
    // is.
    item->trigger();
    EXPECT_EQ(C().Settings.*GetParam().Option, before);
    EXPECT_EQ(item->isChecked(), before);

    EXPECT_EQ(C().Punkte(), 777);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().Timer1().Interval(), interval);
}

// Ton, Wertung and Animation start switched on, the other two off. Vorschau and FehlerAnzeige
// exclude each other, but each case begins with a new form and moves only its own switch, so
// neither gets in the way of the other.
INSTANTIATE_TEST_SUITE_P(
    Switches, OptionSwitchTest,
    testing::Values(TSwitchCase{"Wertung", &TGameMenus::mWertung, &TGameSettings::Wertung},
                    TSwitchCase{"Ton", &TGameMenus::mTon, &TGameSettings::Ton},
                    TSwitchCase{"Animation", &TGameMenus::Animation1, &TGameSettings::Animation},
                    TSwitchCase{"Vorschau", &TGameMenus::mVorschauen, &TGameSettings::Vorschau},
                    TSwitchCase{"FehlerAnzeige", &TGameMenus::mFehlerHilfe,
                                &TGameSettings::FehlerAnzeige}),
    RowName);

TEST_F(FormTest, FarbverlaufSwitchesOnlyThePitGradient) {
    C().NewGame();
    // A copy of all settings, against which two unrelated options are compared after the gradient
    // has been switched on and off.
    const TGameSettings before = C().Settings;
    EXPECT_FALSE(C().Settings.FarbVerlauf);
    M().FarbVerlauf->trigger();
    EXPECT_TRUE(M().FarbVerlauf->isChecked());
    EXPECT_TRUE(C().Settings.FarbVerlauf);
    M().FarbVerlauf->trigger();
    EXPECT_FALSE(M().FarbVerlauf->isChecked());
    EXPECT_FALSE(C().Settings.FarbVerlauf);
    EXPECT_EQ(C().Settings.Wertung, before.Wertung);
    EXPECT_EQ(C().Settings.Animation, before.Animation);
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(FormTest, PreviewOnFromTheMenuSwitchesTheErrorDisplayOff) {
    // The error display has to be on first, otherwise its being off at the end would show nothing;
    // the assertion below makes sure of it.
    M().mFehlerHilfe->trigger();
    ASSERT_TRUE(C().Settings.FehlerAnzeige);
    M().mVorschauen->trigger();
    EXPECT_TRUE(C().Settings.Vorschau);
    EXPECT_TRUE(M().mVorschauen->isChecked());
    EXPECT_FALSE(C().Settings.FehlerAnzeige);
    EXPECT_FALSE(M().mFehlerHilfe->isChecked());
}

TEST_F(FormTest, ErrorDisplayOnFromTheMenuSwitchesThePreviewOff) {
    // The mirror image of the test before: the exclusion has to work in both directions, each with
    // its setting and its check mark.
    M().mVorschauen->trigger();
    ASSERT_TRUE(C().Settings.Vorschau);
    M().mFehlerHilfe->trigger();
    EXPECT_TRUE(C().Settings.FehlerAnzeige);
    EXPECT_TRUE(M().mFehlerHilfe->isChecked());
    EXPECT_FALSE(C().Settings.Vorschau);
    EXPECT_FALSE(M().mVorschauen->isChecked());
}

TEST_F(FormTest, SwitchingEitherDisplayOffLeavesTheOtherOff) {
    // On and off again. Switching one display off must not be taken as a choice of the other, so
    // both have to be off after each pair.
    M().mVorschauen->trigger();
    M().mVorschauen->trigger();
    EXPECT_FALSE(C().Settings.Vorschau);
    EXPECT_FALSE(C().Settings.FehlerAnzeige);
    M().mFehlerHilfe->trigger();
    M().mFehlerHilfe->trigger();
    EXPECT_FALSE(C().Settings.Vorschau);
    EXPECT_FALSE(C().Settings.FehlerAnzeige);
    EXPECT_FALSE(M().mVorschauen->isChecked());
    EXPECT_FALSE(M().mFehlerHilfe->isChecked());
}

// ---- game commands ----

TEST_F(FormTest, PauseFromEitherMenuFlipsThePauseStateOncePerChoice) {
    C().NewGame();
    // The four choices run Pause1, Pause2, Pause2, Pause1, so each item both pauses and resumes.
    // The state is read from the mark of Pause1 whichever item was used, and each choice must flip
    // it exactly once.
    M().Pause1->trigger();
    EXPECT_TRUE(M().Pause1->isChecked());
    EXPECT_FALSE(C().Timer1().Enabled());
    M().Pause2->trigger();
    EXPECT_FALSE(M().Pause1->isChecked());
    EXPECT_TRUE(C().Timer1().Enabled());
    M().Pause2->trigger();
    EXPECT_TRUE(M().Pause1->isChecked());
    M().Pause1->trigger();
    EXPECT_FALSE(M().Pause1->isChecked());
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(FormTest, PauseFromTheMenuBeforeAGameLeavesItUnchecked) {
    // A checkable action toggles its own mark when triggered, so with no game to pause the mark
    // has to be taken back.
    M().Pause1->trigger();
    EXPECT_FALSE(M().Pause1->isChecked());
    EXPECT_FALSE(C().Timer1().Enabled());
}

TEST_F(FormTest, NeuAndNeuesSpielStartAGame) {
    M().Neu->trigger();
    EXPECT_TRUE(C().GameStarted());
    EXPECT_TRUE(C().Timer1().Enabled());
    // The second item is chosen while a game is running; the score falling back to 0 is the sign
    // that a new one began, since GameStarted is already true.
    C().SetCounter(TCounter::Punkte, 777);
    M().NeuesSpiel1->trigger();
    EXPECT_EQ(C().Punkte(), 0);
    EXPECT_TRUE(C().Timer1().Enabled());
}

} // namespace
