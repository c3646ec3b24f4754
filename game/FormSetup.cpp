// Creation of the main window: its components at their design sizes, the creation handler
// def, and closing.
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "game/TitlePicture.h"
#include "storage/DataFolder.h"
#include "windows/Highscore.h"
#include "windows/Look.h"
#include "windows/PauseForm.h"
#include "windows/ToolbarWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace {
const QColor HelpOrange(0xFF, 0x80, 0x00); // the help area's colour $0080FF

constexpr int DesignClientWidth = 835; // a 843-pixel window less its borders
constexpr int NarrowestWindow = 600;   // the screen fit never makes the window narrower

QColor GameColour(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

// "Border width 3, single border": a raised frame with three pixels inside it.
QFrame* MakeBorderedPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setContentsMargins(3, 3, 3, 3);
    return panel;
}

// "Raised inner bevel, single border", black inside.
QFrame* MakeBevelPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    SetBackground(panel, Qt::black);
    return panel;
}

// A spacer between the panels of the right column.
QFrame* MakeSpacer(QWidget* parent) {
    auto* spacer = new QFrame(parent);
    spacer->setFrameStyle(QFrame::NoFrame);
    return spacer;
}

// A transparent label showing plain text, never markup.
QLabel* MakeLabel(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel* MakeValue(QWidget* parent, Qt::Alignment align) {
    return MakeLabel(QStringLiteral("0"), parent, align);
}

void SetHeight(QWidget* w, int h) {
    w->resize(w->width(), h);
}
} // namespace

TSpielFlaeche_Form::TSpielFlaeche_Form(const TFormEnvironment& env, QWidget* parent)
    : QMainWindow(parent), OwnClock(env.Clock ? nullptr : std::make_unique<TSystemTickClock>()),
      Cycle(*this, env.Clock ? *env.Clock : *OwnClock), Clock(Cycle.Clock) {
    ProgramDir = env.ProgramDir;
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Sound = env.Sound ? env.Sound : &Silence;
    setWindowTitle(GameTitle());
    if (const QScreen* s = screen()) DesignScale = s->logicalDotsPerInch() / 120.0;
    PauseForm = env.PauseForm ? env.PauseForm : new TPauseForm(this, DesignScale);
    PauseForm->Keys = &Settings.Keys;
    connect(PauseForm, &TPauseForm::Closed, this, [this] { PauseFormClosed(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { CommitData(); });
    InstallDefaultDialogs();
    BuildComponents();
    BuildMenus();
    qApp->installEventFilter(this); // the key preview
    def();
}

TSpielFlaeche_Form::~TSpielFlaeche_Form() {
    qApp->removeEventFilter(this);
    if (ToolbarWin) {
        SpielFlaeche->setParent(Client); // the pit view belongs to this window
        delete ToolbarWin;
    }
}

int TSpielFlaeche_Form::Design(int designPixels) const {
    return std::max(1, qRound(designPixels * DesignScale));
}

void TSpielFlaeche_Form::BuildComponents() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, TextOrange);
    setPalette(pal);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    FontCell = Design(DesignFontHeight);
    font.setPixelSize(FontCell);
    setFont(font);

    // The menu bar keeps the desktop's colours and font: the window's font grows with its width.
    QMenuBar* menus = menuBar();
    menus->setPalette(QApplication::palette());
    menus->setAutoFillBackground(true);
    QFont barFont = QApplication::font();
    barFont.setFamilies(barFont.families().isEmpty() ? QStringList{barFont.family()}
                                                     : barFont.families());
    if (barFont.pointSizeF() > 0)
        barFont.setPointSizeF(barFont.pointSizeF());
    else
        barFont.setPixelSize(barFont.pixelSize());
    barFont.setWeight(barFont.weight());
    menus->setFont(barFont);

    Client = new QWidget(this);
    // The client area holds the focus, so the menu bar gives it back after a menu closes.
    Client->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(Client);

    // The left column: the level at the top, the depth gauge at the bottom.
    ScrollBox1 = new QWidget(Client);
    ScrollBox1->resize(Design(65), Design(614));
    LevelPanel = MakeBorderedPanel(ScrollBox1);
    SetHeight(LevelPanel, Design(37));
    Level_ = MakeValue(LevelPanel, Qt::AlignHCenter);
    TiefenZeigerPanel = MakeBevelPanel(ScrollBox1);
    SetHeight(TiefenZeigerPanel, Design(404));
    for (int i = 1; i <= 18; ++i) {
        auto* bar = new QFrame(TiefenZeigerPanel);
        bar->setObjectName(QStringLiteral("T%1").arg(i));
        bar->resize(Design(57), Design(22));
        bar->hide();
        DepthPanels[i] = bar;
    }

    // The pit view between the columns draws the game's pit.
    SpielFlaeche = new TSpielFlaeche(Cycle.Pit, Client);
    SpielFlaeche->resize(Design(546), Design(614));
    SpielFlaeche->Projektion = &Projektion;
    Projektion.Settings = &Settings;
    SteinView.Pit = SpielFlaeche;
    SteinView.Projektion = &Projektion;
    SteinView.Settings = &Settings;
    Cycle.Stein.View = &SteinView;

    // The right column, from the top.
    ScrollBox2 = new QWidget(Client);
    ScrollBox2->resize(Design(224), Design(614));
    Image2 = new QLabel(ScrollBox2);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->resize(Design(224), Design(60));
    ShowTitlePicture();
    auto status = [this](QFrame*& panel, QLabel*& caption, QLabel*& value, const char* text,
                         int designHeight) {
        panel = MakeBorderedPanel(ScrollBox2);
        SetHeight(panel, Design(designHeight));
        caption = MakeLabel(QString::fromUtf8(text), panel, Qt::AlignLeft);
        value = MakeValue(panel, Qt::AlignRight);
    };
    auto spacer = [this](QFrame*& panel, int designHeight) {
        panel = MakeSpacer(ScrollBox2);
        SetHeight(panel, Design(designHeight));
    };
    spacer(Panel9, 20);
    status(PunktePanel, PunkteText, Punkte, "Punkte:", 39);
    spacer(Panel6, 10);
    status(SteinPanel, SteineText, Steine, "Steine:", 39);
    spacer(Panel7, 10);
    status(ReihenPanel, ReihenText, Reihen, "Reihen:", 39);
    spacer(Panel8, 10);
    status(RekordPanel, RekordText, Rekord, "Rekord:", 38);
    spacer(Panel5, 20);
    HilfePanel = MakeBevelPanel(ScrollBox2);
    SetHeight(HilfePanel, Design(244));
    HilfeFlaeche = new TPaintBox(HilfePanel);
    SetBackground(HilfeFlaeche, HelpOrange);
    QFont helpFont(QStringLiteral("Arial"));
    helpFont.setPixelSize(Design(DesignFontHeight));
    HilfeFlaeche->setFont(helpFont);
    QPalette helpPal = HilfeFlaeche->palette();
    helpPal.setColor(QPalette::WindowText, HelpOrange);
    HilfeFlaeche->setPalette(helpPal);
    spacer(Panel3, 20);
    DatenPanel = MakeBorderedPanel(ScrollBox2);
    SetHeight(DatenPanel, Design(38));
    SetBackground(DatenPanel, Qt::black);
    DatenText = MakeLabel(QString(), DatenPanel, Qt::AlignHCenter);

    // Over the pit, hidden until a game ends.
    Game_Over = MakeLabel(QStringLiteral("Game Over!"), Client, Qt::AlignHCenter);
    Game_Over->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Game_Over->setLineWidth(2);
    SetBackground(Game_Over, Qt::black);
    Game_Over->setGeometry(Design(216), Design(217), Design(241), Design(57));
    Game_Over->hide();

    PlaceColumns();
}

void TSpielFlaeche_Form::FitToScreen(QRect available) {
    const QSize window = frameGeometry().size();
    if (available.height() - 50 < window.height() || available.width() - 50 < window.width()) {
        // A screen that is short but wide must not make the window wider: it only ever
        // shrinks, to 100 pixels less than the screen is wide, but not below 600; its height
        // follows, to the height at which the columns fit the new width.
        const int fitted = std::max(available.width() - 100, NarrowestWindow);
        if (fitted < width())
            resize(fitted, menuBar()->sizeHint().height() + ColumnsFitHeight(fitted));
    }
    // The whole window on the screen, its title bar and menu bar included.
    const QRect frame = frameGeometry();
    if (!available.contains(frame)) {
        const int x = std::clamp(frame.x(), available.left(),
                                 std::max(available.left(), available.right() + 1 - frame.width()));
        const int y =
            std::clamp(frame.y(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - frame.height()));
        move(x, y);
    }
}

void TSpielFlaeche_Form::def() {
    // The design size: 835 pixels wide at 120 dpi, and as high as the three columns need.
    const int clientWidth = Design(DesignClientWidth);
    resize(clientWidth, menuBar()->sizeHint().height() + ColumnsFitHeight(clientWidth));
    // 1. Fit the screen.
    if (const QScreen* s = screen()) FitToScreen(s->availableGeometry());
    layout()->activate(); // the client area takes its size now, before the pit is laid out
    PlaceColumns();
    // 2.
    Cycle.GameStarted = false;
    Closing = false;
    // 3. The folder of the player's files (the player's data folder, not the program's own,
    // which is not writable once installed), with its closing separator.
    if (ProgramDir.isEmpty())
        ProgramDir =
            QFile::decodeName(QByteArray::fromStdString(PlayerDataFolder().string())) + u'/';
    // 4.
    Cycle.Random.Randomize(Clock.GetTickCount());
    // 5. Defaults.
    Settings = TGameSettings{};
    SpielFlaeche->DepthColours = TSpielFlaeche::DefaultColours;
    // 6. The settings file; a missing file or key leaves the defaults.
    ConfigFile.SetDir(std::filesystem::path(QFile::encodeName(ProgramDir).toStdString()));
    ConfigFile.Load(Settings, SpielFlaeche->DepthColours);
    // 7. The depth gauge's bars in the depth colours.
    ShowDepthColours();
    // 8. The menus show the settings, the difficulties above the limit disabled.
    Menus->ShowSettings(Settings);
    // 9.
    Cycle.AssistedGame = Settings.FehlerAnzeige || Settings.Vorschau;
    // 11.
    Cycle.SetCounter(TCounter::Level, Settings.StartLevel);
    // 12. The pit, pre-filled when the difficulty asks for it, and rendered.
    Cycle.InitPit();
    // 13.
    Highscore = new THighscore(this);
    connect(Highscore, &THighscore::WriteFailed, this, &TSpielFlaeche_Form::ShowCannotWrite);
    LoadHighscoreTable(Settings.Breite, Settings.Hoehe, Settings.Tiefe, Settings.BlockSet);
    Cycle.SetCounter(TCounter::Rekord, Highscore->TopScore());
    // 14.
    ShowPitSize(Settings.Breite, Settings.Hoehe, Settings.Tiefe);
}

void TSpielFlaeche_Form::ShowDepthColours() {
    for (int i = 1; i <= 18; ++i)
        SetBackground(DepthPanels[i], GameColour(SpielFlaeche->DepthColours[i]));
}

void TSpielFlaeche_Form::Ende1Click() {
    close();
}

void TSpielFlaeche_Form::closeEvent(QCloseEvent* event) {
    // A name entry still open keeps its result with the name typed so far; the table
    // window closes with it and gives this window back its input for the About window.
    Highscore->close();
    Cycle.Timer1.SetEnabled(false);
    Informieren(); // the About window is the last thing the player sees
    Closing = true;
    event->accept();
}

void TSpielFlaeche_Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    // A minimised game is held like one under a modal window, and goes on when restored.
    if (event->type() == QEvent::WindowStateChange) Cycle.SetHeld(isMinimized());
    QMainWindow::changeEvent(event);
}
