// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Highscore.h"
#include "windows/Look.h"

#include "model/KeyCommands.h"
#include "model/Windows1252.h"
#include "windows/ScreenFit.h"

#include <QScreen>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr size_t kMaxNameLength = 25; // what a row of the file holds
constexpr int RowTop = 8;
constexpr int RowStep = 40;
constexpr int CellHeight = 32;

struct Column {
    int X, Width;
    Qt::Alignment Align;
};
constexpr Column RankColumn = {16, 50, Qt::AlignRight};
constexpr std::array<Column, 3> Columns = {{
    {80, 97, Qt::AlignRight},     // score
    {184, 369, Qt::AlignHCenter}, // name
    {552, 137, Qt::AlignRight},   // date
}};

// A name for the file: its first 25 characters in Windows-1252. A character the file cannot
// hold (the name field lets none through) becomes "?" rather than vanish or shift the rest.
std::string EncodeName(const QString& text) {
    std::string name;
    for (char32_t c : text.toUcs4()) {
        if (name.size() == kMaxNameLength) break;
        name += ToWindows1252(c).value_or('?');
    }
    return name;
}

QString DecodeName(const std::string& name) {
    return QString::fromStdString(Windows1252ToUtf8(name));
}

// What the name field takes: text that Windows-1252 can encode, so every typed name fits the
// file, and that does not start with a blank. A character the file cannot store is refused and
// told; blanks at the start go (a drop key tapped on into the field types nothing).
class TNameValidator : public QValidator {
public:
    TNameValidator(QObject* parent, std::function<void(char32_t)> refused)
        : QValidator(parent), Refused(std::move(refused)) {}
    State validate(QString& input, int& pos) const override {
        for (const char32_t c : input.toUcs4())
            if (!ToWindows1252(c)) {
                Refused(c);
                return Invalid;
            }
        qsizetype blanks = 0;
        while (blanks < input.size() && input[blanks].isSpace()) ++blanks;
        if (blanks > 0) {
            input.remove(0, blanks);
            pos = std::max(0, pos - static_cast<int>(blanks));
        }
        return Acceptable;
    }

private:
    std::function<void(char32_t)> Refused;
};

// The largest font up to `base` in which `text` fits `width` pixels whole, the parts of the
// letters that reach past their advance included: 25 of the widest letters fit a name cell.
QFont FittedFont(const QFont& base, const QString& text, int width) {
    auto extent = [&text](const QFont& font) {
        const QFontMetrics metrics(font);
        const QRect ink = metrics.boundingRect(text);
        return std::max(metrics.horizontalAdvance(text), ink.right() + 1) - std::min(0, ink.left());
    };
    QFont font = base;
    int pixels = base.pixelSize();
    for (int wide = extent(font); wide > width && pixels > 1; wide = extent(font)) {
        pixels = std::max(1, std::min(pixels - 1, pixels * width / wide));
        font.setPixelSize(pixels);
    }
    return font;
}

// A name cell: the name in the cell's font, or smaller where it would not fit the cell.
class TNameCell : public QLabel {
public:
    using QLabel::QLabel;
    QFont NameFont() const { return FittedFont(font(), text(), contentsRect().width()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect box = contentsRect();
        painter.setFont(NameFont());
        style()->drawItemText(&painter, box,
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), text(), foregroundRole());
    }
};

// Fixed pixels: the window is not rescaled for the screen's resolution, only shrunk (by
// `scale`) on a screen too small for it.
QFont CellFont(double scale) {
    return ArialOf(std::max(1, qRound(27 * scale)));
}

int Scaled(int pixels, double scale) {
    return qRound(pixels * scale);
}

QLabel* MakeCell(QWidget* parent, const QString& objectName, const Column& column, int row,
                 double scale) {
    auto* label = &column == &Columns[1] ? new TNameCell(parent) : new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(column.Align | Qt::AlignTop);
    label->setGeometry(Scaled(column.X, scale), Scaled(RowTop + RowStep * (row - 1), scale),
                       Scaled(column.Width, scale), Scaled(CellHeight, scale));
    // Mouse buttons go to the window beneath, which closes on the right one.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

THighscore::THighscore(QWidget* parent, const QRect& available)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Highscore"));
    setWindowTitle(QStringLiteral("Highscore"));
    const QSize design(755, 422);
    Scale = FittedScale(1.0, design, available.isEmpty() ? AvailableArea(parent) : available);
    setFixedSize(Scaled(design.width(), Scale), Scaled(design.height(), Scale));
    setAutoFillBackground(true);
    setPalette(BlackAndOrange(palette()));
    setFont(CellFont(Scale));

    for (int r = 1; r <= 10; ++r) {
        NrLabels[r - 1] = MakeCell(this, QStringLiteral("Nr%1").arg(r), RankColumn, r, Scale);
        NrLabels[r - 1]->setText(QStringLiteral("%1.").arg(r));
        for (int c = 1; c <= 3; ++c)
            EintragLabels[r - 1][c - 1] = MakeCell(
                this, QStringLiteral("Eintrag%1%2").arg(r).arg(c), Columns[c - 1], r, Scale);
    }

    // Every key's release, in whichever window, tells a held key's repeats from new presses.
    qApp->installEventFilter(this);

    Ticks = [] {
        using namespace std::chrono;
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    ShowMessage = [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, GameTitle(), text, QMessageBox::Ok, this);
        box.exec();
    };
}

QLabel* THighscore::Nr(int r) const {
    return NrLabels[static_cast<size_t>(r - 1)];
}

QLabel* THighscore::Eintrag(int r, int c) const {
    return EintragLabels[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
}

QFont THighscore::NameFont(int r) const {
    return static_cast<const TNameCell*>(Eintrag(r, 2))->NameFont();
}

const THighscoreTable& THighscore::Table() const {
    static const THighscoreTable None;
    return Keeper ? Keeper->Table() : None;
}

void THighscore::TableLoaded() {
    EndNameEntry();
    ShowTable();
}

void THighscore::MakeNameField() {
    if (Eingabe) return;
    Eingabe = new QLineEdit(this);
    Eingabe->setObjectName(QStringLiteral("Eingabe"));
    Eingabe->setGeometry(Scaled(Columns[1].X, Scale), Scaled(RowTop, Scale),
                         Scaled(Columns[1].Width, Scale), Scaled(38, Scale));
    Eingabe->setFrame(false);
    // The name being typed stands where the stored name will: centred, on the row's baseline.
    Eingabe->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Eingabe->setTextMargins(0, -1, 0, 0);
    Eingabe->setMaxLength(static_cast<int>(kMaxNameLength));
    Eingabe->setValidator(new TNameValidator(Eingabe, [this](char32_t c) { RefuseCharacter(c); }));
    Eingabe->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    Eingabe->setContextMenuPolicy(Qt::NoContextMenu);
    Eingabe->installEventFilter(this);
    connect(Eingabe, &QLineEdit::textChanged, this, [this] { FitFieldFont(); });
}

void THighscore::FitFieldFont() {
    // The field keeps two pixels each side free and a pixel for the cursor after the text;
    // text any wider would scroll, and its start would no longer show.
    const QMargins margins = Eingabe->textMargins();
    const int room = Eingabe->width() - 2 * 2 - 1 - margins.left() - margins.right();
    Eingabe->setFont(FittedFont(CellFont(Scale), Eingabe->text(), room));
}

void THighscore::RefuseCharacter(char32_t c) {
    if (!Hinweis) {
        Hinweis = new QLabel(this);
        Hinweis->setObjectName(QStringLiteral("Hinweis"));
        Hinweis->setTextFormat(Qt::PlainText);
        Hinweis->setAlignment(Qt::AlignCenter);
        Hinweis->setFont(ArialOf(std::max(1, Scaled(18, Scale))));
        Hinweis->setAutoFillBackground(true); // over the row below, which it hides meanwhile
        Hinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Hinweis->setText(
        QStringLiteral("„%1“ kann der Highscore nicht speichern.").arg(QString::fromUcs4(&c, 1)));
    // Under the field, as wide as the name column or its text, within the window; under the
    // last row there is no room, and it stands above the field.
    const int width =
        std::min(this->width(), std::max(Eingabe->width(), Hinweis->sizeHint().width() + 8));
    const int height = Hinweis->sizeHint().height();
    const int x =
        std::clamp(Eingabe->geometry().center().x() - width / 2, 0, this->width() - width);
    int y = Eingabe->geometry().bottom() + 1;
    if (y + height > this->height()) y = Eingabe->y() - height;
    Hinweis->setGeometry(x, y, width, height);
    Hinweis->show();
    Hinweis->raise();
}

void THighscore::HideNote() {
    if (Hinweis) Hinweis->hide();
}

void THighscore::Enter(int32_t score) {
    if (!Keeper) return;
    const QDate today = Today();
    // Written before anything is shown: the result is kept however the game ends from here.
    const THighscoreEntered entered =
        Keeper->Enter(score, static_cast<uint8_t>(today.day()), static_cast<uint8_t>(today.month()),
                      static_cast<uint16_t>(today.year()));
    if (entered.Row == 0) {
        Report(entered.Write);
        return;
    }
    if (QWidget* main = parentWidget()) main->setEnabled(false);
    setEnabled(true);
    show();
    activateWindow();
    EntryRow = entered.Row;
    ShowTable();
    MakeNameField();
    Eingabe->clear();
    const int rowStep = Eintrag(2, 2)->y() - Eintrag(1, 2)->y();
    Eingabe->move(Eingabe->x(), Eintrag(1, 2)->y() + (EntryRow - 1) * rowStep);
    Eingabe->setEnabled(true);
    Eingabe->show();
    Eingabe->setFocus();
    KeysDownInField.clear();
    // Told when the entry ends, with the name's write: a notice now would come under the keys
    // of play still being pressed.
    EnteredWrite = entered.Write;
    FieldShownAt = Ticks();
}

void THighscore::ConfirmEntry() {
    if (EntryRow == 0) return;
    Store(EncodeName(Eingabe->text().trimmed()));
}

void THighscore::ReturnToNameField() {
    if (EntryRow == 0) return;
    raise();
    activateWindow();
    Eingabe->setFocus();
}

bool THighscore::StaleKey(const QKeyEvent& event) {
    // A key held since before the field appeared repeats without having gone down here. Keys
    // pressed before it appeared, queued or not, went to the main window, which was disabled
    // by then and drops them. The window system repeats a held key as a release and a press
    // at one moment, which the toolkit does not always mark as repeating.
    const auto released = LastRelease.find(event.key());
    const bool repeat =
        event.isAutoRepeat() || (event.timestamp() != 0 && released != LastRelease.end() &&
                                 released->second == event.timestamp());
    if (repeat) return !KeysDownInField.contains(event.key());
    KeysDownInField.insert(event.key());
    return false;
}

void THighscore::EndNameEntry() {
    EntryRow = 0;
    if (!Eingabe) return;
    Eingabe->hide();
    Eingabe->setEnabled(false);
}

void THighscore::Store(const std::string& name) {
    EndNameEntry();
    const THighscoreWrite write = Keeper ? Keeper->Name(name) : THighscoreWrite::Nothing;
    ShowTable();
    // The result's own write and its name's are told as one.
    const THighscoreWrite entered = std::exchange(EnteredWrite, THighscoreWrite::Nothing);
    if (entered == THighscoreWrite::Failed || write == THighscoreWrite::Failed)
        Report(THighscoreWrite::Failed);
    else if (entered == THighscoreWrite::Created || write == THighscoreWrite::Created)
        Report(THighscoreWrite::Created);
}

void THighscore::Clear() {
    EndNameEntry();
    const THighscoreWrite write = Keeper ? Keeper->Clear() : THighscoreWrite::Nothing;
    ShowTable();
    Report(write);
}

void THighscore::Report(THighscoreWrite write) {
    if (write == THighscoreWrite::Failed && Keeper)
        emit WriteFailed(QFile::decodeName(QByteArray::fromStdString(Keeper->FilePath())));
    else if (write == THighscoreWrite::Created)
        ShowMessage(QStringLiteral("Highscore wurde angelegt"));
}

void THighscore::ShowTable() {
    for (int r = 1; r <= 10; ++r)
        ShowEntry(Eintrag(r, 1), Eintrag(r, 2), Eintrag(r, 3), Table().Row(r));
}

void THighscore::ShowEntry(QLabel* scoreLabel, QLabel* nameLabel, QLabel* dateLabel,
                           const THighscoreEntry& entry) {
    scoreLabel->setText(entry.Score == 0 ? QString() : QString::number(entry.Score));
    nameLabel->setText(DecodeName(entry.Name));
    dateLabel->setText(entry.Year == 0
                           ? QString()
                           : QString::asprintf("%02d.%02d.%d", entry.Day, entry.Month, entry.Year));
}

void THighscore::FormShow() {
    if (const QWidget* main = parentWidget()) {
        const QSize own = frameGeometry().size();
        const QPoint at = CentredOn(main->frameGeometry(), own);
        // Over a main window narrower than the table it would stick out of the screen's left
        // or top edge, where window managers put it somewhere else: it stays on the screen.
        move(KeepInside(QRect(at, own), AvailableArea(main)));
    }
    ShowTable();
    if (EntryRow != 0) Eingabe->setFocus();
}

void THighscore::FormKeyDown(int key) {
    if (key == VK::Escape) close();
}

void THighscore::FormMouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton) close();
}

void THighscore::FormClose() {
    if (QWidget* main = parentWidget()) main->setEnabled(true);
}

void THighscore::EingabeKeyPress(int key) {
    constexpr uint32_t EnterGrace = 500;
    if (key == VK::Return && EntryOpen() && Eingabe->text().isEmpty() &&
        static_cast<uint32_t>(Ticks() - FieldShownAt) < EnterGrace)
        return;
    if (key == VK::Return || key == VK::Escape) ConfirmEntry();
}

bool THighscore::AltKey(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::AltModifier)) return false;
    if (EntryOpen()) {
        // What the window manager's Alt+F4 does, where it leaves the key to the window.
        if (event.key() == Qt::Key_F4)
            close();
        else if (EndAction && EndAction->isEnabled() &&
                 QKeySequence(event.keyCombination()) == EndAction->shortcut())
            EndAction->trigger();
    }
    return true;
}

void THighscore::done(int result) {
    ConfirmEntry();
    FormClose();
    QDialog::done(result);
}

void THighscore::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void THighscore::keyPressEvent(QKeyEvent* event) {
    if (AltKey(*event)) return;
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(VK::Escape);
        return;
    }
    QDialog::keyPressEvent(event);
}

void THighscore::mouseReleaseEvent(QMouseEvent* event) {
    FormMouseUp(event->button());
}

bool THighscore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        LastRelease[key->key()] = key->timestamp();
    }
    if (watched == Eingabe && event->type() == QEvent::Hide) HideNote();
    if (watched == Eingabe && event->type() == QEvent::KeyPress) {
        if (AltKey(*static_cast<QKeyEvent*>(event))) return true;
        if (StaleKey(*static_cast<QKeyEvent*>(event))) return true;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EingabeKeyPress(VK::Return);
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Esc confirms the name and closes the window in one go.
            EingabeKeyPress(VK::Escape);
            FormKeyDown(VK::Escape);
            return true;
        }
    }
    if (watched == Eingabe && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        FormMouseUp(Qt::RightButton);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
