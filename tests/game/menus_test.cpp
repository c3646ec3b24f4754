// The main menu and the pit's popup menu: their items, the check marks of both, the choice
// handlers that start new games, the difficulty rule and the option switches.
#include "FormFixture.h"

#include <QMenu>
#include <QMenuBar>

#include <span>
#include <string>
#include <vector>

namespace {

// The name of a table row, for the test's name.
template <class Row> std::string RowName(const testing::TestParamInfo<Row>& row) {
    return row.param.Name;
}

// ---- helpers ----

// One game setting with its two submenus; `First` is the value of the first item.
struct TChoice {
    std::string Name;
    std::span<QAction* const> Main;
    std::span<QAction* const> Pop;
    int32_t Value;
    int32_t First;
};

std::vector<TChoice> Choices(TSpielFlaeche_Form& f) {
    const TGameSettings& s = f.Settings;
    return {{"Level", f.MainLevel, f.PopLevel, s.StartLevel, 0},
            {"Breite", f.MainBreite, f.PopBreite, s.Breite, 3},
            {"Hoehe", f.MainHoehe, f.PopHoehe, s.Hoehe, 3},
            {"Tiefe", f.MainTiefe, f.PopTiefe, s.Tiefe, 6},
            {"Set", f.MainSet, f.PopSet, s.BlockSet, 0},
            {"Schwierigkeit", f.MainSchwierigkeit, f.PopSchwierigkeit, s.Schwierigkeit, 0},
            {"Szenario", f.MainSzenario, f.PopSzenario, s.Szenario, 0}};
}

enum class Which { Main, Pop };

TChoice ChoiceNamed(TSpielFlaeche_Form& f, const std::string& name) {
    for (const TChoice& c : Choices(f))
        if (c.Name == name) return c;
    ADD_FAILURE() << "no setting " << name;
    return {};
}

std::vector<int> CheckedTags(std::span<QAction* const> items) {
    std::vector<int> tags;
    for (QAction* item : items)
        if (item->isChecked()) tags.push_back(item->data().toInt());
    return tags;
}

std::vector<int> EnabledTags(std::span<QAction* const> items) {
    std::vector<int> tags;
    for (QAction* item : items)
        if (item->isEnabled()) tags.push_back(item->data().toInt());
    return tags;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// Every game-setting submenu of both menus checks exactly its setting's item.
void ExpectChecksShowSettings(TSpielFlaeche_Form& f) {
    for (const TChoice& c : Choices(f)) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CheckedTags(c.Main), std::vector<int>{c.Value});
        EXPECT_EQ(CheckedTags(c.Pop), std::vector<int>{c.Value});
    }
}

QAction* ItemOf(const TChoice& c, Which which, int value) {
    return (which == Which::Main ? c.Main : c.Pop)[static_cast<size_t>(value - c.First)];
}

// ---- the items ----

struct TItem {
    std::string Name;
    std::string Caption;
    QKeySequence Key;
    int Tag; // -1: none
};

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
        {"Einfach1", "Einfach", {}, 0},
        {"Mittel1", "Mittel", {}, 1},
        {"Schwer1", "Schwer", {}, 2},
        {"Zufall1", "Zufall", {}, 0},
        {"Kse1", "Käse", {}, 1},
        {"Trme1", "Türme", {}, 2},
        {"Turm1", "Turm", {}, 3},
        {"Rhre1", "Röhre", {}, 4},
        {"Gitter1", "Gitter", {}, 5},
        {"Pause2", "Pause", {}, -1},
        {"NeuesSpiel1", "Neues Spiel", {}, -1},
    };
    const char* tiefeCaptions[] = {"&6",  "&7",  "&8",  "&9", "1&0", "1&1", "1&2",
                                   "1&3", "1&4", "1&5", "16", "17",  "18"};
    const char* popTiefe[] = {"N64",  "N74",  "N82",  "N92", "N101", "N111", "N121",
                              "N131", "N151", "N152", "N65", "N171", "N181"};
    for (int v = 6; v <= 18; ++v) {
        items.push_back({"Tiefe" + std::to_string(v), tiefeCaptions[v - 6], {}, v});
        items.push_back({popTiefe[v - 6], std::to_string(v), {}, v});
    }
    const char* popLevel[] = {"N01", "N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81", "N91"};
    for (int v = 0; v <= 9; ++v) {
        items.push_back({"Level" + std::to_string(v), "&" + std::to_string(v), {}, v});
        items.push_back({popLevel[v], std::to_string(v), {}, v});
    }
    const char* popBreite[] = {"N32", "N42", "N52", "N62", "N72"};
    const char* popHoehe[] = {"N33", "N43", "N53", "N63", "N73"};
    for (int v = 3; v <= 7; ++v) {
        items.push_back({"Breite" + std::to_string(v), "&" + std::to_string(v), {}, v});
        items.push_back({popBreite[v - 3], std::to_string(v), {}, v});
        items.push_back({"Hoehe" + std::to_string(v), "&" + std::to_string(v), {}, v});
        items.push_back({popHoehe[v - 3], std::to_string(v), {}, v});
    }
    const char* popSchwierigkeit[] = {"N02", "N22", "N23",  "N34",  "N44",  "N54",  "N66",  "N75",
                                      "N83", "N93", "N102", "N112", "N132", "N141", "N142", "N153"};
    for (int v = 0; v <= 15; ++v) {
        const std::string caption = v <= 9 ? "&" + std::to_string(v) : std::to_string(v);
        items.push_back({"Schwierigkeit" + std::to_string(v), caption, {}, v});
        items.push_back({popSchwierigkeit[v], std::to_string(v), {}, v});
    }
    return items;
}

TEST_F(FormTest, EveryDocumentedItemStandsWithItsCaptionShortcutAndTag) {
    for (const TItem& item : DocumentedItems()) {
        SCOPED_TRACE(item.Name);
        const auto found = F().findChildren<QAction*>(QString::fromStdString(item.Name));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0]->text(), QString::fromStdString(item.Caption));
        EXPECT_EQ(found[0]->shortcut(), item.Key);
        if (item.Tag >= 0) {
            EXPECT_EQ(found[0]->data().toInt(), item.Tag);
        }
    }
}

TEST_F(FormTest, MenuBarHoldsTheTenSubmenusInOrder) {
    QStringList titles;
    for (QAction* a : F().menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&Spiel", "&Level", "&Breite", "&Höhe", "&Tiefe", "S&et",
                                   "Sch&wierigkeit", "S&zenario", "&Optionen", "H&ilfe"}));
}

TEST_F(FormTest, PopupMenuHoldsTheSettingsThenPauseAndNewGame) {
    QStringList titles;
    for (QAction* a : F().PopupMenu1->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"Level", "Breite", "Höhe", "Tiefe", "Set", "Schwierigkeit",
                                   "Szenario", "Pause", "Neues Spiel"}));
}

TEST_F(FormTest, ItemOfEachValueSitsAtItsPositionInBothSubmenus) {
    for (const TChoice& c : Choices(F())) {
        SCOPED_TRACE(c.Name);
        for (size_t i = 0; i < c.Main.size(); ++i) {
            EXPECT_EQ(c.Main[i]->data().toInt(), c.First + static_cast<int>(i));
            EXPECT_EQ(c.Pop[i]->data().toInt(), c.First + static_cast<int>(i));
            // And in the submenu that shows it, at the same position.
            ASSERT_FALSE(c.Main[i]->associatedObjects().isEmpty());
            auto* menu = qobject_cast<QMenu*>(c.Main[i]->associatedObjects().first());
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->actions().indexOf(c.Main[i]), static_cast<int>(i));
        }
    }
}

TEST_F(FormTest, LevelBreiteAndHoeheFiveAreTheBoldDefaultItems) {
    for (QAction* item : {F().MainLevel[5], F().MainBreite[2], F().MainHoehe[2]}) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_TRUE(item->font().bold());
    }
    for (QAction* item : {F().MainLevel[4], F().MainBreite[0], F().MainHoehe[4], F().MainTiefe[6]})
        EXPECT_FALSE(item->font().bold()) << item->objectName().toStdString();
}

TEST_F(FormTest, PitViewOpensThePopupMenuAtTheCursor) {
    EXPECT_EQ(Pit().contextMenuPolicy(), Qt::CustomContextMenu);
    emit Pit().customContextMenuRequested(QPoint(20, 30));
    EXPECT_TRUE(F().PopupMenu1->isVisible());
    F().PopupMenu1->hide();
}

// ---- check marks ----

TEST_F(FormTest, StartShowsTheDefaultsCheckedInBothMenus) {
    ExpectChecksShowSettings(F());
    EXPECT_EQ(CheckedTags(F().MainLevel), std::vector<int>{5});
    EXPECT_EQ(CheckedTags(F().PopTiefe), std::vector<int>{12});
    EXPECT_TRUE(F().mTon->isChecked());
    EXPECT_TRUE(F().mWertung->isChecked());
    EXPECT_TRUE(F().Animation1->isChecked());
    EXPECT_FALSE(F().mVorschauen->isChecked());
    EXPECT_FALSE(F().mFehlerHilfe->isChecked());
    EXPECT_FALSE(F().FarbVerlauf->isChecked());
    EXPECT_FALSE(F().Pause1->isChecked());
}

struct TChange {
    const char* Name;
    const char* Setting;
    Which Menu;
    int Value;
    friend void PrintTo(const TChange& c, std::ostream* os) { *os << c.Name; }
};

class MenuChangeTest : public FormTest, public testing::WithParamInterface<TChange> {};

TEST_P(MenuChangeTest, BothMenusCarryTheSameCheckMarksAfterwards) {
    const TChange& change = GetParam();
    ItemOf(ChoiceNamed(F(), change.Setting), change.Menu, change.Value)->trigger();
    EXPECT_EQ(ChoiceNamed(F(), change.Setting).Value, change.Value);
    ExpectChecksShowSettings(F());
}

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
    RowName<TChange>);

TEST_F(FormTest, SeveralChangesInARowKeepBothMenusAlike) {
    ItemOf(ChoiceNamed(F(), "Breite"), Which::Pop, 4)->trigger();
    ItemOf(ChoiceNamed(F(), "Breite"), Which::Main, 6)->trigger();
    ItemOf(ChoiceNamed(F(), "Level"), Which::Pop, 0)->trigger();
    ItemOf(ChoiceNamed(F(), "Szenario"), Which::Main, 3)->trigger();
    ExpectChecksShowSettings(F());
    EXPECT_EQ(F().Settings.Breite, 6);
}

TEST_F(FormTest, ChecksFollowSettingsChangedElsewhere) {
    F().Settings.Breite = 7;
    F().Settings.Tiefe = 9;
    F().Settings.BlockSet = 0;
    F().Settings.Ton = false;
    F().Settings.Vorschau = true;
    F().Settings.Animation = false;
    F().SyncMenusFromSettings();
    ExpectChecksShowSettings(F());
    EXPECT_FALSE(F().mTon->isChecked());
    EXPECT_TRUE(F().mVorschauen->isChecked());
    EXPECT_FALSE(F().Animation1->isChecked());
}

TEST_F(FormTest, SettingsOutOfRangeLeaveTheirSubmenusUnchecked) {
    F().Settings.Breite = 9;
    F().Settings.Hoehe = 2;
    F().Settings.Tiefe = 40;
    F().Settings.StartLevel = -1;
    F().Settings.BlockSet = 3;
    F().Settings.Schwierigkeit = 16;
    F().Settings.Szenario = 6;
    F().SyncMenusFromSettings();
    F().UpdateSchwierigkeitMenu();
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
    ItemOf(c, GetParam().Menu, c.Value)->trigger();
    EXPECT_FALSE(C().GameStarted);
    EXPECT_FALSE(C().Timer1.Enabled());
    ExpectChecksShowSettings(F());
}

TEST_P(ChoiceGameTest, CheckedItemLeavesARunningGameAlone) {
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 777);
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    ItemOf(c, GetParam().Menu, c.Value)->trigger();
    EXPECT_EQ(C().Punkte, 777);
    EXPECT_TRUE(C().Timer1.Enabled());
}

TEST_P(ChoiceGameTest, AnyOtherValueAbandonsTheGameAndStartsANewOne) {
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 777);
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    const int other = c.First + (c.Value - c.First + 1) % static_cast<int>(c.Main.size());
    ItemOf(c, GetParam().Menu, other)->trigger();
    EXPECT_EQ(ChoiceNamed(F(), GetParam().Setting).Value, other);
    EXPECT_EQ(C().Punkte, 0);
    EXPECT_TRUE(C().GameStarted);
}

TEST_P(ChoiceGameTest, OtherValueStartsTheFirstGameFromIdle) {
    const TChoice c = ChoiceNamed(F(), GetParam().Setting);
    const int other = c.First + (c.Value - c.First + 1) % static_cast<int>(c.Main.size());
    ItemOf(c, GetParam().Menu, other)->trigger();
    EXPECT_TRUE(C().GameStarted);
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
    RowName<TChoiceCase>);

TEST_F(FormTest, SettersCalledWithTheCurrentValueStartNoGame) {
    const TGameSettings s = F().Settings;
    F().SetStartLevel(s.StartLevel);
    F().SetBreite(s.Breite);
    F().SetHoehe(s.Hoehe);
    F().SetTiefe(s.Tiefe);
    F().SetBlockSet(s.BlockSet);
    F().SetSchwierigkeit(s.Schwierigkeit);
    F().SetSzenario(s.Szenario);
    EXPECT_FALSE(C().GameStarted);
    F().SetTiefe(s.Tiefe + 1);
    EXPECT_TRUE(C().GameStarted);
}

// ---- the difficulty rule ----

struct TLimitCase {
    const char* Name;
    int Tiefe;
    int BlockSet;
    int Limit; // items 0 .. Limit-1 enabled
    friend void PrintTo(const TLimitCase& c, std::ostream* os) { *os << c.Name; }
};

class DifficultyRuleTest : public FormTest, public testing::WithParamInterface<TLimitCase> {};

TEST_P(DifficultyRuleTest, EnablesTheItemsBelowTheLimitInBothMenus) {
    const TLimitCase& c = GetParam();
    F().SetBlockSet(c.BlockSet);
    F().SetTiefe(c.Tiefe);
    const std::vector<int> expected = Range(0, c.Limit - 1);
    EXPECT_EQ(EnabledTags(F().MainSchwierigkeit), expected);
    EXPECT_EQ(EnabledTags(F().PopSchwierigkeit), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DifficultyRuleTest,
                         testing::Values(TLimitCase{"Depth18EasySetAll", 18, 0, 16},
                                         TLimitCase{"Depth18MediumSetAll", 18, 1, 16},
                                         TLimitCase{"Depth18HardSet", 18, 2, 14},
                                         TLimitCase{"Depth12HardSet", 12, 2, 8},
                                         TLimitCase{"Depth6HardSet", 6, 2, 2},
                                         TLimitCase{"Depth6MediumSet", 6, 1, 4},
                                         TLimitCase{"Depth6EasySet", 6, 0, 4}),
                         RowName<TLimitCase>);

TEST_F(FormTest, StartUpAppliesTheDifficultyRule) {
    // Depth 12 with the hard set: 0 to 7.
    EXPECT_EQ(EnabledTags(F().MainSchwierigkeit), Range(0, 7));
    EXPECT_EQ(EnabledTags(F().PopSchwierigkeit), Range(0, 7));
}

// A difficulty whose item the new depth disables keeps its value, but the pit is filled only
// as far as the highest difficulty the menus offer, so that a game can still start.
TEST_F(FormTest, DifficultyAboveTheDepthChosenThroughTheMenusFillsOnlyWhatTheMenusOffer) {
    // Gitter: a known number of cells in every filled layer of a 5 x 5 pit.
    F().MainSzenario[5]->trigger();
    F().MainTiefe[18 - 6]->trigger();
    F().PopSchwierigkeit[13]->trigger();
    ASSERT_EQ(F().Settings.Schwierigkeit, 13);
    EXPECT_EQ(Pit().LayerCount[18 - 13], 0);
    EXPECT_EQ(Pit().LayerCount[18 - 12], 12);

    F().MainTiefe[0]->trigger(); // depth 6
    EXPECT_EQ(F().Settings.Tiefe, 6);
    EXPECT_EQ(F().Settings.Schwierigkeit, 13);
    EXPECT_EQ(EnabledTags(F().MainSchwierigkeit), Range(0, 1));
    EXPECT_EQ(EnabledTags(F().PopSchwierigkeit), Range(0, 1));
    EXPECT_EQ(CheckedTags(F().MainSchwierigkeit), std::vector<int>{13});
    EXPECT_EQ(CheckedTags(F().PopSchwierigkeit), std::vector<int>{13});
    // The new game's pit: one layer, the highest difficulty offered; the game runs and the
    // gauge shows that layer.
    EXPECT_EQ(Pit().Tiefe, 6);
    EXPECT_TRUE(Pit().InvariantHolds());
    for (int z = 1; z <= 5; ++z) EXPECT_EQ(Pit().LayerCount[z], 0) << "layer " << z;
    EXPECT_EQ(Pit().LayerCount[6], 12);
    for (int z = 7; z <= MaxTiefe; ++z) EXPECT_EQ(Pit().LayerCount[z], 0) << "layer " << z;
    EXPECT_FALSE(C().GameOver);
    EXPECT_TRUE(C().Timer1.Enabled());
    EXPECT_FALSE(F().DepthPanels[1]->isHidden());
    EXPECT_TRUE(F().DepthPanels[2]->isHidden());

    F().MainSet[1]->trigger(); // medium set: up to three layers
    EXPECT_EQ(EnabledTags(F().MainSchwierigkeit), Range(0, 3));
    EXPECT_EQ(EnabledTags(F().PopSchwierigkeit), Range(0, 3));
    EXPECT_EQ(F().Settings.Schwierigkeit, 13);
    EXPECT_EQ(CheckedTags(F().PopSchwierigkeit), std::vector<int>{13});
    EXPECT_TRUE(Pit().InvariantHolds());
    for (int z = 1; z <= 3; ++z) EXPECT_EQ(Pit().LayerCount[z], 0) << "layer " << z;
    for (int z = 4; z <= 6; ++z) EXPECT_EQ(Pit().LayerCount[z], 12) << "layer " << z;
    EXPECT_FALSE(F().DepthPanels[3]->isHidden());
    EXPECT_TRUE(F().DepthPanels[4]->isHidden());
}

TEST_F(FormTest, DisabledDifficultyItemCannotBeChosen) {
    F().MainTiefe[0]->trigger(); // depth 6, hard set: 2 and up disabled
    C().Timer1.SetEnabled(false);
    F().MainSchwierigkeit[5]->trigger();
    EXPECT_EQ(F().Settings.Schwierigkeit, 0);
    EXPECT_EQ(CheckedTags(F().MainSchwierigkeit), std::vector<int>{0});
}

// ---- option switches ----

struct TSwitchCase {
    const char* Name;
    QAction* TSpielFlaeche_Form::*Item;
    bool TGameSettings::*Option;
    friend void PrintTo(const TSwitchCase& c, std::ostream* os) { *os << c.Name; }
};

class OptionSwitchTest : public FormTest, public testing::WithParamInterface<TSwitchCase> {};

TEST_P(OptionSwitchTest, InvertsItsCheckMarkAndOptionWithoutANewGame) {
    QAction* item = F().*GetParam().Item;
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 777);
    const int interval = C().Timer1.Interval();
    const bool before = F().Settings.*GetParam().Option;
    ASSERT_EQ(item->isChecked(), before);

    item->trigger();
    EXPECT_EQ(F().Settings.*GetParam().Option, !before);
    EXPECT_EQ(item->isChecked(), !before);
    item->trigger();
    EXPECT_EQ(F().Settings.*GetParam().Option, before);
    EXPECT_EQ(item->isChecked(), before);

    EXPECT_EQ(C().Punkte, 777);
    EXPECT_TRUE(C().Timer1.Enabled());
    EXPECT_EQ(C().Timer1.Interval(), interval);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, OptionSwitchTest,
    testing::Values(
        TSwitchCase{"Wertung", &TSpielFlaeche_Form::mWertung, &TGameSettings::Wertung},
        TSwitchCase{"Ton", &TSpielFlaeche_Form::mTon, &TGameSettings::Ton},
        TSwitchCase{"Animation", &TSpielFlaeche_Form::Animation1, &TGameSettings::Animation},
        TSwitchCase{"Vorschau", &TSpielFlaeche_Form::mVorschauen, &TGameSettings::Vorschau},
        TSwitchCase{"FehlerAnzeige", &TSpielFlaeche_Form::mFehlerHilfe,
                    &TGameSettings::FehlerAnzeige}),
    RowName<TSwitchCase>);

TEST_F(FormTest, FarbverlaufSwitchesOnlyThePitGradient) {
    C().NewGame();
    const TGameSettings before = F().Settings;
    EXPECT_FALSE(Pit().Gradient);
    F().FarbVerlauf->trigger();
    EXPECT_TRUE(F().FarbVerlauf->isChecked());
    EXPECT_TRUE(Pit().Gradient);
    F().FarbVerlauf->trigger();
    EXPECT_FALSE(F().FarbVerlauf->isChecked());
    EXPECT_FALSE(Pit().Gradient);
    EXPECT_EQ(F().Settings.Wertung, before.Wertung);
    EXPECT_EQ(F().Settings.Animation, before.Animation);
    EXPECT_TRUE(C().Timer1.Enabled());
}

TEST_F(FormTest, PreviewOnFromTheMenuSwitchesTheErrorDisplayOff) {
    F().mFehlerHilfe->trigger();
    ASSERT_TRUE(F().Settings.FehlerAnzeige);
    F().mVorschauen->trigger();
    EXPECT_TRUE(F().Settings.Vorschau);
    EXPECT_TRUE(F().mVorschauen->isChecked());
    EXPECT_FALSE(F().Settings.FehlerAnzeige);
    EXPECT_FALSE(F().mFehlerHilfe->isChecked());
}

TEST_F(FormTest, ErrorDisplayOnFromTheMenuSwitchesThePreviewOff) {
    F().mVorschauen->trigger();
    ASSERT_TRUE(F().Settings.Vorschau);
    F().mFehlerHilfe->trigger();
    EXPECT_TRUE(F().Settings.FehlerAnzeige);
    EXPECT_TRUE(F().mFehlerHilfe->isChecked());
    EXPECT_FALSE(F().Settings.Vorschau);
    EXPECT_FALSE(F().mVorschauen->isChecked());
}

TEST_F(FormTest, SwitchingEitherDisplayOffLeavesTheOtherOff) {
    F().mVorschauen->trigger();
    F().mVorschauen->trigger();
    EXPECT_FALSE(F().Settings.Vorschau);
    EXPECT_FALSE(F().Settings.FehlerAnzeige);
    F().mFehlerHilfe->trigger();
    F().mFehlerHilfe->trigger();
    EXPECT_FALSE(F().Settings.Vorschau);
    EXPECT_FALSE(F().Settings.FehlerAnzeige);
    EXPECT_FALSE(F().mVorschauen->isChecked());
    EXPECT_FALSE(F().mFehlerHilfe->isChecked());
}

// ---- game commands ----

TEST_F(FormTest, PauseFromEitherMenuFlipsThePauseStateOncePerChoice) {
    C().NewGame();
    F().Pause1->trigger();
    EXPECT_TRUE(F().Pause1->isChecked());
    EXPECT_FALSE(C().Timer1.Enabled());
    F().Pause2->trigger();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_TRUE(C().Timer1.Enabled());
    F().Pause2->trigger();
    EXPECT_TRUE(F().Pause1->isChecked());
    F().Pause1->trigger();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_TRUE(C().Timer1.Enabled());
}

TEST_F(FormTest, PauseFromTheMenuBeforeAGameLeavesItUnchecked) {
    F().Pause1->trigger();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_FALSE(C().Timer1.Enabled());
}

TEST_F(FormTest, NeuAndNeuesSpielStartAGame) {
    F().Neu->trigger();
    EXPECT_TRUE(C().GameStarted);
    EXPECT_TRUE(C().Timer1.Enabled());
    C().SetCounter(TCounter::Punkte, 777);
    F().NeuesSpiel1->trigger();
    EXPECT_EQ(C().Punkte, 0);
    EXPECT_TRUE(C().Timer1.Enabled());
}

} // namespace
