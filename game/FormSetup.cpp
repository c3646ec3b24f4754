// Creation of the main window: its components at their design sizes, the creation handler
// def, and closing.
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "game/TitleLabel.h"
#include "game/TitlePicture.h"
#include "storage/DataFolder.h"
#include "windows/Highscore.h"
#include "windows/Look.h"
#include "windows/PauseForm.h"
#include "windows/ScreenFit.h"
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

// The narrowest layout a player can drag the window to: its font cell is 12 pixels, a 10-pixel
// Arial whose capitals stand 7 pixels high, the least at which the panels can still be read.
constexpr int NarrowestLayout = 12 * 30;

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
      Ui(std::make_unique<TFormWidgets>()), Layout(std::make_unique<TFormLayout>(*this, *Ui)),
      Host(std::make_unique<TFormHost>(*Ui, *Layout, Cycle, env.Sound)),
      Cycle(*Host, env.Clock ? *env.Clock : *OwnClock) {
    Host->ProgramDir = env.ProgramDir;
    connect(&Host->Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    setWindowTitle(GameTitle());
    if (const QScreen* s = screen()) Layout->SetDensity(s->logicalDotsPerInch());
    Ui->PauseForm = env.PauseForm ? env.PauseForm : new TPauseForm(this, Layout->DesignScale);
    Ui->PauseForm->Keys = &Settings.Keys;
    connect(Ui->PauseForm, &TPauseForm::Closed, this, [this] { PauseFormClosed(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { CommitData(); });
    InstallDefaultDialogs();
    Layout->HelpAreaResized = [this] { Host->RefreshHelpArea(); };
    BuildComponents();
    BuildMenus();
    qApp->installEventFilter(this); // the key preview
    def();
}

TSpielFlaeche_Form::~TSpielFlaeche_Form() {
    qApp->removeEventFilter(this);
    if (Ui->ToolbarWin) {
        Ui->SpielFlaeche->setParent(Ui->Client); // the pit view belongs to this window
        delete Ui->ToolbarWin;
    }
}

std::unique_ptr<QWidget> MakeMainWindow(const TFormEnvironment& env) {
    return std::make_unique<TSpielFlaeche_Form>(env);
}

QWidget* TSpielFlaeche_Form::ShownWindow() {
    if (Ui->ToolbarWin && Ui->ToolbarWin->isVisible()) return Ui->ToolbarWin;
    return this;
}

void TSpielFlaeche_Form::BuildComponents() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, TextOrange);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(ArialOf(Layout->FontCell));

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

    Ui->Client = new QWidget(this);
    // The client area holds the focus, so the menu bar gives it back after a menu closes.
    Ui->Client->setFocusPolicy(Qt::StrongFocus);
    Ui->Client->setMinimumSize(NarrowestLayout, TFormLayout::ColumnsFitHeight(NarrowestLayout));
    setCentralWidget(Ui->Client);

    // The left column: the level at the top, the depth gauge at the bottom.
    Ui->ScrollBox1 = new QWidget(Ui->Client);
    Ui->ScrollBox1->resize(Layout->Design(65), Layout->Design(614));
    Ui->LevelPanel = MakeBorderedPanel(Ui->ScrollBox1);
    SetHeight(Ui->LevelPanel, Layout->Design(37));
    Ui->Level_ = MakeValue(Ui->LevelPanel, Qt::AlignHCenter);
    Ui->TiefenZeigerPanel = MakeBevelPanel(Ui->ScrollBox1);
    SetHeight(Ui->TiefenZeigerPanel, Layout->Design(404));
    for (int i = 1; i <= 18; ++i) {
        auto* bar = new QFrame(Ui->TiefenZeigerPanel);
        bar->setObjectName(QStringLiteral("T%1").arg(i));
        bar->resize(Layout->Design(57), Layout->Design(22));
        bar->hide();
        Ui->DepthPanels[i] = bar;
    }

    // The pit view between the columns draws the game's pit.
    Ui->SpielFlaeche = new TSpielFlaeche(Cycle.Pit, Ui->Client);
    Ui->SpielFlaeche->resize(Layout->Design(546), Layout->Design(614));
    Host->ConnectPitView();

    // The right column, from the top.
    Ui->ScrollBox2 = new QWidget(Ui->Client);
    Ui->ScrollBox2->resize(Layout->Design(224), Layout->Design(614));
    Ui->Image2 = new TTitleLabel(Ui->ScrollBox2);
    Ui->Image2->setAlignment(Qt::AlignCenter);
    Ui->Image2->resize(Layout->Design(224), Layout->Design(60));
    Layout->ShowTitlePicture();
    auto status = [this](QFrame*& panel, QLabel*& caption, QLabel*& value, const char* text,
                         int designHeight) {
        panel = MakeBorderedPanel(Ui->ScrollBox2);
        SetHeight(panel, Layout->Design(designHeight));
        caption = MakeLabel(QString::fromUtf8(text), panel, Qt::AlignLeft);
        value = MakeValue(panel, Qt::AlignRight);
    };
    auto spacer = [this](QFrame*& panel, int designHeight) {
        panel = MakeSpacer(Ui->ScrollBox2);
        SetHeight(panel, Layout->Design(designHeight));
    };
    spacer(Ui->Panel9, 20);
    status(Ui->PunktePanel, Ui->PunkteText, Ui->Punkte, "Punkte:", 39);
    spacer(Ui->Panel6, 10);
    status(Ui->SteinPanel, Ui->SteineText, Ui->Steine, "Steine:", 39);
    spacer(Ui->Panel7, 10);
    status(Ui->ReihenPanel, Ui->ReihenText, Ui->Reihen, "Reihen:", 39);
    spacer(Ui->Panel8, 10);
    status(Ui->RekordPanel, Ui->RekordText, Ui->Rekord, "Rekord:", 38);
    spacer(Ui->Panel5, 20);
    Ui->HilfePanel = MakeBevelPanel(Ui->ScrollBox2);
    SetHeight(Ui->HilfePanel, Layout->Design(244));
    Ui->HilfeFlaeche = new TPaintBox(Ui->HilfePanel);
    SetBackground(Ui->HilfeFlaeche, HelpOrange);
    Ui->HilfeFlaeche->setFont(ArialOf(Layout->Design(TFormLayout::DesignFontHeight)));
    QPalette helpPal = Ui->HilfeFlaeche->palette();
    helpPal.setColor(QPalette::WindowText, HelpOrange);
    Ui->HilfeFlaeche->setPalette(helpPal);
    spacer(Ui->Panel3, 20);
    Ui->DatenPanel = MakeBorderedPanel(Ui->ScrollBox2);
    SetHeight(Ui->DatenPanel, Layout->Design(38));
    SetBackground(Ui->DatenPanel, Qt::black);
    Ui->DatenText = MakeLabel(QString(), Ui->DatenPanel, Qt::AlignHCenter);

    // Over the pit, hidden until a game ends.
    Ui->Game_Over = MakeLabel(QStringLiteral("Game Over!"), Ui->Client, Qt::AlignHCenter);
    Ui->Game_Over->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Ui->Game_Over->setLineWidth(2);
    SetBackground(Ui->Game_Over, Qt::black);
    Ui->Game_Over->setGeometry(Layout->Design(216), Layout->Design(217), Layout->Design(241),
                               Layout->Design(57));
    Ui->Game_Over->hide();

    Layout->PlaceColumns();
}

void TSpielFlaeche_Form::def() {
    // 1. The design size, fitted to the screen.
    Layout->TakeDesignSize();
    // 2.
    Cycle.GameStarted = false;
    Closing = false;
    // 3. The folder of the player's files (the player's data folder, not the program's own,
    // which is not writable once installed), with its closing separator.
    QString& ProgramDir = Host->ProgramDir;
    if (ProgramDir.isEmpty())
        ProgramDir =
            QFile::decodeName(QByteArray::fromStdString(PlayerDataFolder().string())) + u'/';
    // 4.
    Cycle.Random.Randomize(Cycle.Clock.GetTickCount());
    // 5. Defaults.
    Settings = TGameSettings{};
    Ui->SpielFlaeche->DepthColours = TSpielFlaeche::DefaultColours;
    // 6. The settings file; a missing file or key leaves the defaults.
    ConfigFile.SetDir(std::filesystem::path(QFile::encodeName(ProgramDir).toStdString()));
    ConfigFile.Load(Settings, Ui->SpielFlaeche->DepthColours);
    // 7. The depth gauge's bars in the depth colours.
    ShowDepthColours();
    // 8. The menus show the settings, the difficulties above the limit disabled.
    Ui->Menus->ShowSettings(Settings);
    // 9.
    Cycle.AssistedGame = Settings.FehlerAnzeige || Settings.Vorschau;
    // 11.
    Cycle.SetCounter(TCounter::Level, Settings.StartLevel);
    // 12. The pit, pre-filled when the difficulty asks for it, and rendered.
    Cycle.InitPit();
    // 13.
    Ui->Highscore = new THighscore(this);
    connect(Ui->Highscore, &THighscore::WriteFailed, this, &TSpielFlaeche_Form::ShowCannotWrite);
    Host->LoadHighscoreTable(Settings.Breite, Settings.Hoehe, Settings.Tiefe, Settings.BlockSet);
    Cycle.SetCounter(TCounter::Rekord, Ui->Highscore->TopScore());
    // 14.
    Host->ShowPitSize(Settings.Breite, Settings.Hoehe, Settings.Tiefe);
}

void TSpielFlaeche_Form::ShowDepthColours() {
    for (int i = 1; i <= 18; ++i)
        SetBackground(Ui->DepthPanels[i], GameColour(Ui->SpielFlaeche->DepthColours[i]));
}

void TSpielFlaeche_Form::Ende1Click() {
    close();
}
