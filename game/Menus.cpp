// The main menu, the pit's popup menu, the setters of the game settings and the switches.
#include "game/SpielFlaecheForm.h"

#include <QMenuBar>
#include <QStyle>

#include <span>

namespace {

// An item of a game-setting submenu: its name and caption.
struct TItemText {
    const char* Name;
    const char* Caption;
};

constexpr TItemText MainLevelItems[] = {
    {"Level0", "&0"}, {"Level1", "&1"}, {"Level2", "&2"}, {"Level3", "&3"}, {"Level4", "&4"},
    {"Level5", "&5"}, {"Level6", "&6"}, {"Level7", "&7"}, {"Level8", "&8"}, {"Level9", "&9"}};
constexpr TItemText PopLevelItems[] = {{"N01", "0"}, {"N11", "1"}, {"N21", "2"}, {"N31", "3"},
                                       {"N41", "4"}, {"N51", "5"}, {"N61", "6"}, {"N71", "7"},
                                       {"N81", "8"}, {"N91", "9"}};
constexpr TItemText MainBreiteItems[] = {
    {"Breite3", "&3"}, {"Breite4", "&4"}, {"Breite5", "&5"}, {"Breite6", "&6"}, {"Breite7", "&7"}};
constexpr TItemText PopBreiteItems[] = {
    {"N32", "3"}, {"N42", "4"}, {"N52", "5"}, {"N62", "6"}, {"N72", "7"}};
constexpr TItemText MainHoeheItems[] = {
    {"Hoehe3", "&3"}, {"Hoehe4", "&4"}, {"Hoehe5", "&5"}, {"Hoehe6", "&6"}, {"Hoehe7", "&7"}};
constexpr TItemText PopHoeheItems[] = {
    {"N33", "3"}, {"N43", "4"}, {"N53", "5"}, {"N63", "6"}, {"N73", "7"}};
constexpr TItemText MainTiefeItems[] = {{"Tiefe6", "&6"},   {"Tiefe7", "&7"},   {"Tiefe8", "&8"},
                                        {"Tiefe9", "&9"},   {"Tiefe10", "1&0"}, {"Tiefe11", "1&1"},
                                        {"Tiefe12", "1&2"}, {"Tiefe13", "1&3"}, {"Tiefe14", "1&4"},
                                        {"Tiefe15", "1&5"}, {"Tiefe16", "16"},  {"Tiefe17", "17"},
                                        {"Tiefe18", "18"}};
constexpr TItemText PopTiefeItems[] = {
    {"N64", "6"},   {"N74", "7"},   {"N82", "8"},   {"N92", "9"},   {"N101", "10"},
    {"N111", "11"}, {"N121", "12"}, {"N131", "13"}, {"N151", "14"}, {"N152", "15"},
    {"N65", "16"},  {"N171", "17"}, {"N181", "18"}};
constexpr TItemText MainSetItems[] = {
    {"Einfach", "&Einfach"}, {"Mittel", "&Mittel"}, {"Schwer", "&Schwer"}};
constexpr TItemText PopSetItems[] = {
    {"Einfach1", "Einfach"}, {"Mittel1", "Mittel"}, {"Schwer1", "Schwer"}};
constexpr TItemText MainSchwierigkeitItems[] = {
    {"Schwierigkeit0", "&0"},  {"Schwierigkeit1", "&1"},  {"Schwierigkeit2", "&2"},
    {"Schwierigkeit3", "&3"},  {"Schwierigkeit4", "&4"},  {"Schwierigkeit5", "&5"},
    {"Schwierigkeit6", "&6"},  {"Schwierigkeit7", "&7"},  {"Schwierigkeit8", "&8"},
    {"Schwierigkeit9", "&9"},  {"Schwierigkeit10", "10"}, {"Schwierigkeit11", "11"},
    {"Schwierigkeit12", "12"}, {"Schwierigkeit13", "13"}, {"Schwierigkeit14", "14"},
    {"Schwierigkeit15", "15"}};
constexpr TItemText PopSchwierigkeitItems[] = {
    {"N02", "0"},   {"N22", "1"},   {"N23", "2"},   {"N34", "3"},  {"N44", "4"},   {"N54", "5"},
    {"N66", "6"},   {"N75", "7"},   {"N83", "8"},   {"N93", "9"},  {"N102", "10"}, {"N112", "11"},
    {"N132", "12"}, {"N141", "13"}, {"N142", "14"}, {"N153", "15"}};
constexpr TItemText MainSzenarioItems[] = {{"mZufall", "&Zufall"}, {"mKaese", "&Käse"},
                                           {"mTuerme", "&Türme"},  {"mTurm", "T&urm"},
                                           {"mRoehre", "&Röhre"},  {"mGitter", "&Gitter"}};
constexpr TItemText PopSzenarioItems[] = {{"Zufall1", "Zufall"}, {"Kse1", "Käse"},
                                          {"Trme1", "Türme"},    {"Turm1", "Turm"},
                                          {"Rhre1", "Röhre"},    {"Gitter1", "Gitter"}};

QMenu* AddSubmenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption, QKeySequence key = {}) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(key);
    return item;
}

// Check mark of the item at a position; a position outside the submenu (a value read from
// a file out of range) has no item.
void SetCheck(std::span<QAction* const> items, int32_t position, bool on) {
    if (position >= 0 && position < static_cast<int32_t>(items.size()))
        items[position]->setChecked(on);
}

// The rule shared by every choice handler; `first` is the value of the first item.
template <class Setter>
void Choose(QAction* sender, int32_t current, int32_t first, std::span<QAction* const> main,
            std::span<QAction* const> pop, Setter setter) {
    const int32_t v = sender->data().toInt();
    if (v == current) return;
    SetCheck(main, current - first, false);
    SetCheck(pop, current - first, false);
    setter(v);
    SetCheck(pop, v - first, true);
    SetCheck(main, v - first, true);
}

// Exactly the item of the value checked, in both menus.
void ShowChoice(std::span<QAction* const> main, std::span<QAction* const> pop, int32_t position) {
    for (QAction* item : main) item->setChecked(false);
    for (QAction* item : pop) item->setChecked(false);
    SetCheck(main, position, true);
    SetCheck(pop, position, true);
}

void MakeDefault(QMenu* menu, QAction* item) {
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    menu->setDefaultAction(item);
}

} // namespace

void TSpielFlaeche_Form::BuildMenus() {
    // A checkable item has already flipped its check mark when it reports the click; the
    // handlers below flip it themselves, so the item's own flip is undone first.
    auto onClick = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, [item, handler](bool checked) {
            if (item->isCheckable()) item->setChecked(!checked);
            handler();
        });
    };
    // Fills a submenu with the items of one game setting, values first, first + 1, ...
    auto choices = [&](QMenu* menu, std::span<const TItemText> texts, std::span<QAction*> items,
                       int32_t first, void (TSpielFlaeche_Form::*handler)(QAction*)) {
        for (size_t i = 0; i < texts.size(); ++i) {
            QAction* item = AddItem(menu, texts[i].Name, texts[i].Caption);
            item->setData(first + static_cast<int32_t>(i));
            item->setCheckable(true);
            items[i] = item;
            onClick(item, [this, item, handler] { (this->*handler)(item); });
        }
    };

    QMenuBar* bar = menuBar();
    // The window is black with orange text; the menu bar keeps the ordinary menu colours,
    // or its black captions would vanish on the black.
    const QPalette standard = bar->style()->standardPalette();
    QPalette ordinary = bar->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            ordinary.setBrush(group, r, standard.brush(group, r));
    }
    bar->setPalette(ordinary);
    QMenu* mDatei = AddSubmenu(bar, "mDatei", "&Spiel");
    Neu = AddItem(mDatei, "Neu", "&Neu", Qt::Key_F2);
    onClick(Neu, [this] { NeuClick(); });
    Pause1 = AddItem(mDatei, "Pause1", "&Pause", Qt::Key_F4);
    Pause1->setCheckable(true);
    onClick(Pause1, [this] { Pause1Click(); });
    Highscore1 = AddItem(mDatei, "Highscore1", "&Highscore", Qt::Key_F5);
    onClick(Highscore1, [this] { Highscore1Click(); });
    Highscorelschen1 = AddItem(mDatei, "Highscorelschen1", "Highscore &löschen");
    onClick(Highscorelschen1, [this] { Highscorelschen1Click(); });
    Ende1 = AddItem(mDatei, "Ende1", "&Ende", QKeySequence(Qt::ALT | Qt::Key_X));
    onClick(Ende1, [this] { Ende1Click(); });

    QMenu* mLevel = AddSubmenu(bar, "mLevel", "&Level");
    choices(mLevel, MainLevelItems, MainLevel, 0, &TSpielFlaeche_Form::LevelClick);
    MakeDefault(mLevel, MainLevel[5]);
    QMenu* mBreite = AddSubmenu(bar, "mBreite", "&Breite");
    choices(mBreite, MainBreiteItems, MainBreite, 3, &TSpielFlaeche_Form::BreiteClick);
    MakeDefault(mBreite, MainBreite[2]);
    QMenu* mHoehe = AddSubmenu(bar, "mHoehe", "&Höhe");
    choices(mHoehe, MainHoeheItems, MainHoehe, 3, &TSpielFlaeche_Form::HoeheClick);
    MakeDefault(mHoehe, MainHoehe[2]);
    choices(AddSubmenu(bar, "mTiefe", "&Tiefe"), MainTiefeItems, MainTiefe, 6,
            &TSpielFlaeche_Form::TiefeClick);
    choices(AddSubmenu(bar, "mSet", "S&et"), MainSetItems, MainSet, 0,
            &TSpielFlaeche_Form::SetClick);
    choices(AddSubmenu(bar, "mSchwierigkeit", "Sch&wierigkeit"), MainSchwierigkeitItems,
            MainSchwierigkeit, 0, &TSpielFlaeche_Form::SchwierigkeitClick);
    choices(AddSubmenu(bar, "mSzenario", "S&zenario"), MainSzenarioItems, MainSzenario, 0,
            &TSpielFlaeche_Form::SzenarioClick);

    QMenu* optionen = AddSubmenu(bar, "Optionen1", "&Optionen");
    auto option = [&](QAction*& item, const char* name, const char* caption, QKeySequence key,
                      void (TSpielFlaeche_Form::*handler)()) {
        item = AddItem(optionen, name, caption, key);
        item->setCheckable(true);
        onClick(item, [this, handler] { (this->*handler)(); });
    };
    option(mVorschauen, "mVorschauen", "&Vorschau", Qt::Key_F8,
           &TSpielFlaeche_Form::mVorschauenClick);
    option(mFehlerHilfe, "mFehlerHilfe", "&Fehleranzeige", Qt::Key_F10,
           &TSpielFlaeche_Form::mFehlerClick);
    option(mTon, "mTon", "&Ton", Qt::Key_F7, &TSpielFlaeche_Form::mTonClick);
    option(mWertung, "mWertung", "&Wertung", Qt::Key_F9, &TSpielFlaeche_Form::mWertungClick);
    option(FarbVerlauf, "FarbVerlauf", "Farbverlauf", {}, &TSpielFlaeche_Form::FarbVerlaufClick);
    Farben = AddItem(optionen, "Farben", "F&arben");
    onClick(Farben, [this] { FarbenClick(); });
    Tasten = AddItem(optionen, "Tasten", "&Tastenbelegung…");
    onClick(Tasten, [this] { TastenClick(); });
    option(Animation1, "Animation1", "Animation", {}, &TSpielFlaeche_Form::AnimationClick);
    Toolbar = AddItem(optionen, "Toolbar", "Toolbar");
    Toolbar->setCheckable(true);
    onClick(Toolbar, [this] { ToolbarClick(); });
    DosLaden = AddItem(optionen, "DosLaden", "Dos-Einstellungen laden");
    onClick(DosLaden, [this] { DosLadenClick(); });
    Einstellungenspeichern1 =
        AddItem(optionen, "Einstellungenspeichern1", "&Einstellungen speichern");
    onClick(Einstellungenspeichern1, [this] { Einstellungenspeichern1Click(); });

    QMenu* hilfe = AddSubmenu(bar, "Hilfe1", "H&ilfe");
    Spielanleitung = AddItem(hilfe, "Spielanleitung", "&Spielanleitung", Qt::Key_F1);
    onClick(Spielanleitung, [this] { SpielanleitungClick(); });
    Steuerung1 = AddItem(hilfe, "Steuerung1", "S&teuerung", Qt::Key_F3);
    onClick(Steuerung1, [this] { Steuerung1Click(); });
    ber3DKavorn = AddItem(hilfe, "ber3DKavorn", "&Über 3D-Kavorn", Qt::Key_F6);
    onClick(ber3DKavorn, [this] { Informieren(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    choices(AddSubmenu(PopupMenu1, "pLevel", "Level"), PopLevelItems, PopLevel, 0,
            &TSpielFlaeche_Form::LevelClick);
    choices(AddSubmenu(PopupMenu1, "pBreite", "Breite"), PopBreiteItems, PopBreite, 3,
            &TSpielFlaeche_Form::BreiteClick);
    choices(AddSubmenu(PopupMenu1, "pHoehe", "Höhe"), PopHoeheItems, PopHoehe, 3,
            &TSpielFlaeche_Form::HoeheClick);
    choices(AddSubmenu(PopupMenu1, "pTiefe", "Tiefe"), PopTiefeItems, PopTiefe, 6,
            &TSpielFlaeche_Form::TiefeClick);
    choices(AddSubmenu(PopupMenu1, "pSet", "Set"), PopSetItems, PopSet, 0,
            &TSpielFlaeche_Form::SetClick);
    choices(AddSubmenu(PopupMenu1, "pSchwierigkeit", "Schwierigkeit"), PopSchwierigkeitItems,
            PopSchwierigkeit, 0, &TSpielFlaeche_Form::SchwierigkeitClick);
    choices(AddSubmenu(PopupMenu1, "pSzenario", "Szenario"), PopSzenarioItems, PopSzenario, 0,
            &TSpielFlaeche_Form::SzenarioClick);
    Pause2 = AddItem(PopupMenu1, "Pause2", "Pause");
    onClick(Pause2, [this] { Pause1Click(); });
    NeuesSpiel1 = AddItem(PopupMenu1, "NeuesSpiel1", "Neues Spiel");
    onClick(NeuesSpiel1, [this] { NeuClick(); });

    SpielFlaeche->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpielFlaeche, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(SpielFlaeche->mapToGlobal(at)); });
}

void TSpielFlaeche_Form::SyncMenusFromSettings() {
    ShowChoice(MainBreite, PopBreite, Settings.Breite - 3);
    ShowChoice(MainHoehe, PopHoehe, Settings.Hoehe - 3);
    ShowChoice(MainLevel, PopLevel, Settings.StartLevel);
    ShowChoice(MainSchwierigkeit, PopSchwierigkeit, Settings.Schwierigkeit);
    ShowChoice(MainSzenario, PopSzenario, Settings.Szenario);
    ShowChoice(MainSet, PopSet, Settings.BlockSet);
    ShowChoice(MainTiefe, PopTiefe, Settings.Tiefe - 6);
    mTon->setChecked(Settings.Ton);
    mFehlerHilfe->setChecked(Settings.FehlerAnzeige);
    mVorschauen->setChecked(Settings.Vorschau);
    mWertung->setChecked(Settings.Wertung);
    Animation1->setChecked(Settings.Animation);
}

void TSpielFlaeche_Form::UpdateSchwierigkeitMenu() {
    const int32_t limit = SchwierigkeitLimit(Settings.Tiefe, Settings.BlockSet);
    for (QAction* item : PopSchwierigkeit) item->setEnabled(item->data().toInt() < limit);
    for (QAction* item : MainSchwierigkeit) item->setEnabled(item->data().toInt() < limit);
}

void TSpielFlaeche_Form::LevelClick(QAction* sender) {
    Choose(sender, Settings.StartLevel, 0, MainLevel, PopLevel,
           [this](int32_t v) { SetStartLevel(v); });
}

void TSpielFlaeche_Form::BreiteClick(QAction* sender) {
    Choose(sender, Settings.Breite, 3, MainBreite, PopBreite, [this](int32_t v) { SetBreite(v); });
}

void TSpielFlaeche_Form::HoeheClick(QAction* sender) {
    Choose(sender, Settings.Hoehe, 3, MainHoehe, PopHoehe, [this](int32_t v) { SetHoehe(v); });
}

void TSpielFlaeche_Form::TiefeClick(QAction* sender) {
    Choose(sender, Settings.Tiefe, 6, MainTiefe, PopTiefe, [this](int32_t v) { SetTiefe(v); });
}

void TSpielFlaeche_Form::SetClick(QAction* sender) {
    Choose(sender, Settings.BlockSet, 0, MainSet, PopSet, [this](int32_t v) { SetBlockSet(v); });
}

void TSpielFlaeche_Form::SchwierigkeitClick(QAction* sender) {
    Choose(sender, Settings.Schwierigkeit, 0, MainSchwierigkeit, PopSchwierigkeit,
           [this](int32_t v) { SetSchwierigkeit(v); });
}

void TSpielFlaeche_Form::SzenarioClick(QAction* sender) {
    Choose(sender, Settings.Szenario, 0, MainSzenario, PopSzenario,
           [this](int32_t v) { SetSzenario(v); });
}

void TSpielFlaeche_Form::mWertungClick() {
    mWertung->setChecked(!mWertung->isChecked());
    SetWertung(mWertung->isChecked());
}

void TSpielFlaeche_Form::mTonClick() {
    mTon->setChecked(!mTon->isChecked());
    SetTon(mTon->isChecked());
}

void TSpielFlaeche_Form::AnimationClick() {
    Animation1->setChecked(!Animation1->isChecked());
    Settings.Animation = Animation1->isChecked();
}

void TSpielFlaeche_Form::FarbVerlaufClick() {
    FarbVerlauf->setChecked(!FarbVerlauf->isChecked());
    // The pit picture takes it up the next time it is rendered.
    SpielFlaeche->Gradient = FarbVerlauf->isChecked();
}

void TSpielFlaeche_Form::Pause1Click() {
    Cycle.TogglePause();
}

void TSpielFlaeche_Form::NeuClick() {
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetStartLevel(int32_t v) {
    if (v == Settings.StartLevel) return;
    Settings.StartLevel = v;
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetBreite(int32_t v) {
    if (v == Settings.Breite) return;
    Settings.Breite = v;
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetHoehe(int32_t v) {
    if (v == Settings.Hoehe) return;
    Settings.Hoehe = v;
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetTiefe(int32_t v) {
    if (v == Settings.Tiefe) return;
    Settings.Tiefe = v;
    UpdateSchwierigkeitMenu();
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetBlockSet(int32_t v) {
    if (v == Settings.BlockSet) return;
    Settings.BlockSet = v;
    UpdateSchwierigkeitMenu();
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetSchwierigkeit(int32_t v) {
    if (v == Settings.Schwierigkeit) return;
    Settings.Schwierigkeit = v;
    Cycle.NewGame();
}

void TSpielFlaeche_Form::SetSzenario(int32_t v) {
    if (v == Settings.Szenario) return;
    Settings.Szenario = v;
    Cycle.NewGame();
}

// Storing an equal value changes nothing, so the switches need no test for it.
void TSpielFlaeche_Form::SetWertung(bool v) {
    Settings.Wertung = v;
}
void TSpielFlaeche_Form::SetTon(bool v) {
    Settings.Ton = v;
}
void TSpielFlaeche_Form::SetVorschau(bool v) {
    Settings.Vorschau = v;
}
void TSpielFlaeche_Form::SetFehlerAnzeige(bool v) {
    Settings.FehlerAnzeige = v;
}
