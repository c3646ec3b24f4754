// SPDX-License-Identifier: GPL-3.0-or-later
// The key dialog: its components and its handlers.
#include "windows/TastenDialog.h"

#include "windows/KeyTranslation.h"
#include "windows/Look.h"
#include "windows/ScreenFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// Lets the player give each game command another key or pad button, on working copies of the two
// maps. A click or Enter makes a row the waiting one; the next key press, caught by eventFilter,
// or a button handed to PadButtonChosen then replaces that command's entry or brings up a refusal,
// and the waiting ends either way. ShowKeys redraws the list from the maps and WaitingRow after
// each such step. The constants stack the parts from top to bottom in design pixels, which Design
// scales.
constexpr int DesignClientWidth = 520;
constexpr int RowHeight = 26;
// The list's first row is its header: "Taste", "Gamepad".
constexpr int ListTop = 8, ListHeight = RowHeight * (int(GameCommandCount) + 1) + 4;
// Each part starts 6 below the end of the one above, so one more command moves the message and the
// buttons down by 26 and makes the dialog 26 taller.
constexpr int MessageTop = ListTop + ListHeight + 6, MessageHeight = 48;
constexpr int ButtonTop = MessageTop + MessageHeight + 6, ButtonHeight = 33;
constexpr int DesignClientHeight = ButtonTop + ButtonHeight + 10;
constexpr int DesignTextHeight = 20, DesignButtonTextHeight = 17;

const QString Prompt = QStringLiteral("Befehl anklicken oder mit den Pfeiltasten wählen und "
                                      "Enter drücken, dann die neue Taste drücken.");
const QString Waiting = QStringLiteral("Taste drücken …");

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
} // namespace

TTastenDialog::TTastenDialog(const TKeyMap& keys, double scale, QWidget* parent,
                             const QRect& available)
    : TTastenDialog(keys, TPadMap::Builtin(), scale, parent, available) {}

// The order matters: Scale is reckoned from Area, BuildComponents measures with Scale, and
// ShowKeys writes into the items that BuildComponents has made.
TTastenDialog::TTastenDialog(const TKeyMap& keys, const TPadMap& buttons, double scale,
                             QWidget* parent, const QRect& available)
    : QDialog(parent), Working(keys), WorkingButtons(buttons),
      Area(available.isEmpty() ? AvailableArea(parent) : available) {
    Scale = FittedScale(scale, QSize(DesignClientWidth, DesignClientHeight), Area);
    setWindowTitle(QStringLiteral("Tastenbelegung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    BuildComponents();
    ShowKeys();
}

int TTastenDialog::Design(int designPixels) const {
    return DesignPixels(designPixels, Scale);
}

void TTastenDialog::BuildComponents() {
    setFixedSize(Design(DesignClientWidth), Design(DesignClientHeight));
    SetDialogLook(*this, Design(DesignTextHeight));
    // The command list: orange on black as the dialog is, the chosen command reversed.
    QPalette pal = palette();
    // The palette is copied after SetDialogLook, so its black and orange stay and only the two
    // selection colours are replaced.
    pal.setColor(QPalette::Highlight, TextOrange);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);

    Liste = new QTableWidget(int(GameCommandCount), 3, this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setGeometry(Design(8), Design(ListTop), Design(DesignClientWidth - 16),
                       Design(ListHeight));
    Liste->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Taste"), QStringLiteral("Gamepad")});
    Liste->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Liste->horizontalHeader()->setFixedHeight(Design(RowHeight));
    Liste->horizontalHeader()->setSectionsClickable(false);
    Liste->verticalHeader()->hide();
    Liste->setShowGrid(false);
    Liste->setFrameShape(QFrame::NoFrame);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the buttons instead of going from cell to cell.
    Liste->setTabKeyNavigation(false);
    Liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Liste->verticalHeader()->setDefaultSectionSize(Design(RowHeight));
    // The caption column takes what the other two leave: at scale 1 that is 504 - 140 - 134 = 230
    // pixels.
    Liste->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Liste->setColumnWidth(KeyColumn, Design(140));
    Liste->setColumnWidth(PadColumn, Design(134));
    for (int row = 0; row < int(GameCommandCount); ++row) {
        auto* what =
            new QTableWidgetItem(QString::fromUtf8(CommandCaption(static_cast<TGameCommand>(row))));
        // Not editable: the list then takes no input method, and a dead key arrives as a key
        // press to be refused instead of being held back to compose the next letter.
        auto* key = new QTableWidgetItem;
        auto* pad = new QTableWidgetItem;
        for (QTableWidgetItem* item : {what, key, pad})
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        Liste->setItem(row, 0, what);
        Liste->setItem(row, KeyColumn, key);
        Liste->setItem(row, PadColumn, pad);
    }
    Liste->setCurrentCell(0, 0);
    // The control with the focus gets a key press before the dialog does, so the filter sits on
    // the list and, below, on each button.
    Liste->installEventFilter(this);
    connect(Liste, &QTableWidget::cellClicked, this, [this](int row, int) { StartWaiting(row); });

    Meldung = new QLabel(Prompt, this);
    Meldung->setObjectName(QStringLiteral("Meldung"));
    Meldung->setTextFormat(Qt::PlainText);
    Meldung->setWordWrap(true);
    Meldung->setFont(ArialOf(Design(DesignButtonTextHeight)));
    Meldung->setGeometry(Design(8), Design(MessageTop), Design(DesignClientWidth - 16),
                         Design(MessageHeight));

    auto button = [this](const char* text, int x) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setFont(ArialOf(Design(DesignButtonTextHeight)));
        b->setAutoDefault(false); // Enter in the list picks a command, it does not close
        b->setGeometry(Design(x), Design(ButtonTop), Design(130), Design(ButtonHeight));
        b->installEventFilter(this);
        return b;
    };
    // The buttons are 130 wide with gaps of 47: 18 + 130 + 47 = 195, 195 + 130 + 47 = 372, which
    // leaves 18 at the right edge of 520.
    StandardButton = button("&Standard", 18);
    OKButton = button("&OK", 195);
    AbbruchButton = button("&Abbruch", 372);
    connect(StandardButton, &QPushButton::clicked, this, &TTastenDialog::StandardClick);
    // OK and Abbruch differ only in the dialog's result; both leave the working maps as they
    // stand.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbruchButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TTastenDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the main window, but never off the screen.
    if (const QWidget* main = parentWidget())
        move(CentredOn(main->window()->frameGeometry(), frameGeometry().size()));
    MoveInside(this, Area);
}

// The waiting row shows the request in both columns, because a key or a pad button may answer it.
// With WaitingRow at -1 no row matches, and each shows its captions.
void TTastenDialog::ShowKeys() {
    for (int row = 0; row < int(GameCommandCount); ++row) {
        const auto command = TGameCommand(row);
        Liste->item(row, KeyColumn)
            ->setText(row == WaitingRow ? Waiting : Text(KeyCaption(Working.Key(command))));
        Liste->item(row, PadColumn)
            ->setText(row == WaitingRow
                          ? Waiting
                          : QString::fromUtf8(PadButtonCaption(WorkingButtons.Button(command))));
    }
}

// Called while another row waits, it moves the waiting to the new row and leaves the old row's key
// and button unchanged. A row outside the list, such as the -1 of a list without a current cell,
// is ignored.
void TTastenDialog::StartWaiting(int row) {
    if (row < 0 || row >= int(GameCommandCount)) return;
    WaitingRow = row;
    Liste->setCurrentCell(row, 0);
    // A click may come while a button has the focus; the list takes it back so that the next key
    // press passes through eventFilter.
    Liste->setFocus(Qt::OtherFocusReason);
    Meldung->setText(QStringLiteral("Neue Taste für „%1“ drücken.")
                         .arg(QString::fromUtf8(CommandCaption(TGameCommand(row)))));
    ShowKeys();
}

// The code is judged against Working, so keys changed earlier in this dialog count too, not only
// those it was opened with.
void TTastenDialog::KeyChosen(uint16_t code) {
    if (WaitingRow < 0) return;
    const auto command = static_cast<TGameCommand>(WaitingRow);
    // Cleared before the verdict, so a refusal ends the waiting as well and the player picks the
    // command again. The command is taken from WaitingRow first, and ShowKeys below needs the -1
    // to show the caption again.
    WaitingRow = -1;
    if (const std::optional<std::string> refusal = RefusalOf(code, command, Working)) {
        Meldung->setText(Text(*refusal));
    } else {
        Working.SetKey(command, code);
        Meldung->setText(Prompt);
    }
    ShowKeys();
}

// The pad's counterpart of KeyChosen, changing only WorkingButtons. A button that arrives while no
// row waits is dropped.
void TTastenDialog::PadButtonChosen(TPadButton button) {
    if (WaitingRow < 0) return;
    const auto command = static_cast<TGameCommand>(WaitingRow);
    WaitingRow = -1;
    if (const std::optional<std::string> refusal = PadRefusalOf(button, command, WorkingButtons)) {
        Meldung->setText(Text(*refusal));
    } else {
        WorkingButtons.SetButton(command, button);
        Meldung->setText(Prompt);
    }
    ShowKeys();
}

// Resets the working copies only. A waiting row is given up first, or ShowKeys would go on showing
// the request in it.
void TTastenDialog::StandardClick() {
    WaitingRow = -1;
    Working = TKeyMap::Builtin();
    WorkingButtons = TPadMap::Builtin();
    Meldung->setText(Prompt);
    ShowKeys();
}

// Returning true keeps the event from the list or button it was meant for. While a row waits that
// happens to each key press and shortcut override; otherwise only to Enter in the list.
bool TTastenDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (WaitingRow >= 0) {
        // Every key goes to the waiting command, Esc and the buttons' Alt letters included:
        // none of them may close the dialog or press a button meanwhile.
        if (type == QEvent::ShortcutOverride) {
            // An accepted override makes Qt deliver the key as an ordinary press instead of
            // running a shortcut; that press comes through here again and reaches KeyChosen.
            event->accept();
            return true;
        }
        // Without this test, holding down the Enter that started the waiting would offer Enter
        // itself as the new key. Repeats are still swallowed.
        if (!key->isAutoRepeat()) KeyChosen(TranslateKey(*key).Code);
        return true;
    }
    if (watched == Liste && type == QEvent::KeyPress &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        StartWaiting(Liste->currentRow());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
