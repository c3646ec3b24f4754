// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore window driven offscreen: its cells, the name entry at game over, the ways it
// closes, and what reaches "Highscor.dat" byte by byte.
#include "storage/HighscoreStore.h"
#include "windows/Highscore.h"
#include "windows/Look.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <ranges>

using namespace HighscoreFile;

namespace {

const QColor Orange(233, 88, 1);
// The key of the table that Select(5, 5, 12, 2) chooses. The two must agree, or the store would
// not find the rows written by WriteTable, nor TableOnDisk those written by the store.
const int16_t Key5x5x12Hard = 12553;

// A file that cannot be opened gives an empty array, so a missing file fails a comparison with
// expected bytes instead of stopping the test.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the table by value, so filling in the checksum leaves the caller's table alone. The
// checksum has to be set before WriteTable turns the table into bytes, as it is part of the
// record.
QByteArray RecordBytes(THighscoreTable table) {
    table.Checksum = Checksum(table);
    const auto record = WriteTable(table);
    return QByteArray(reinterpret_cast<const char*>(record.data()),
                      static_cast<qsizetype>(record.size()));
}

// These three bytes stand once at the start of the file and the records follow, 344 bytes each.
// The first record therefore begins at offset 3, the second at 347.
const QByteArray Header("3D\r");

// A main window with the highscore window as its child, a temporary program folder, a fixed
// today and a notice that is recorded instead of shown.
class HighscoreWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Main.setGeometry(100, 50, 1000, 600);
        Main.show();
        // Created after Main has its place and is shown, because the window finds its own position
        // from the main window.
        Window = new THighscore(&Main);
        Window->Today = [] { return QDate(2024, 7, 3); };
        // Reads Now at each call, so a test lets time pass simply by adding to it.
        Window->Ticks = [this] { return Now; };
        // The window's own notice is a modal box, which would hold the test until someone pressed
        // Ok.
        Window->ShowMessage = [this](const QString& text) { Messages << text; };
        Window->Keeper = &Store;
        // Comes last, since it already uses the keeper and the window set up above.
        Select(5, 5, 12, 2);
    }

    // A new game's table, as the main window chooses it: an entry still open is confirmed
    // first, then the keeper reads the table and the window draws it.
    void Select(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet) {
        Window->ConfirmEntry();
        Store.SelectTable(Dir.path().toStdString(), breite, hoehe, tiefe, blockSet);
        Reload();
    }
    // The order matters: the window draws the rows the store holds, so the store must have read
    // them first. Tests also call this to stand for the next game in the same pit.
    void Reload() {
        Store.Load();
        Window->TableLoaded();
    }

    QString DatPath() const { return Dir.filePath(QStringLiteral("Highscor.dat")); }

    // A stored table for the current pit with rows scoring `scores`.
    void WriteTable(std::vector<int32_t> scores) {
        THighscoreTable table;
        table.Key = Key5x5x12Hard;
        // Row 1 gets the name A, row 2 B and so on, each dated 1.2.2023. The scores are not sorted
        // here, so callers pass them from highest to lowest, ten at most.
        for (size_t i = 0; i < scores.size(); ++i)
            table.Entries[i] = {std::string(1, static_cast<char>('A' + i)), scores[i], 1, 2, 2023};
        QFile file(DatPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Header + RecordBytes(table));
        // Closed before the reload, so that all bytes have reached the file when the store opens
        // it.
        file.close();
        Reload();
    }

    // Reads the file afresh and does not ask the store, so it shows what was really written. It
    // looks for the 5x5x12 table even when another pit has been selected since.
    THighscoreTable TableOnDisk() {
        THighscoreTable table;
        table.Key = Key5x5x12Hard;
        Load(Dir.path().toStdString(), table);
        return table;
    }

    // Members are destroyed in reverse order, so the folder goes last, after the windows and the
    // store that use files in it.
    QTemporaryDir Dir;
    THighscoreStore Store; // outlives the window, which shows its rows
    QWidget Main;
    THighscore* Window = nullptr; // owned by Main
    QStringList Messages;
    uint32_t Now = 1000; // the window's clock, in milliseconds
};

} // namespace

TEST_F(HighscoreWindow, HasItsFixedBlackStayOnTopFrame) {
    EXPECT_EQ(Window->windowTitle(), "Highscore");
    EXPECT_EQ(Window->size(), QSize(755, 422));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(Window->minimumSize(), Window->maximumSize());
    const Qt::WindowFlags flags = Window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The mask holds both flags, so a single one of them being set would fail the check.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Window->parentWidget(), &Main);
    // Although it has a parent, it is a window of its own and not a widget drawn inside the main
    // window.
    EXPECT_TRUE(Window->isWindow());
}

TEST_F(HighscoreWindow, CellsStandAtTheirPlacesInOrangeArial27) {
    struct Column {
        const char* Prefix;
        int Column; // 0: rank
        int X, Width;
        Qt::Alignment Align;
    };
    const Column columns[] = {
        {"Nr", 0, 16, 50, Qt::AlignRight},
        {"Eintrag", 1, 80, 97, Qt::AlignRight},
        {"Eintrag", 2, 184, 369, Qt::AlignHCenter},
        {"Eintrag", 3, 552, 137, Qt::AlignRight},
    };
    for (int r = 1; r <= 10; ++r) {
        for (const Column& column : columns) {
            // The rank cell of row 7 is called "Nr7" and its date cell "Eintrag73"; in row 10 the
            // date cell is "Eintrag103".
            const QString name =
                column.Column == 0
                    ? QStringLiteral("%1%2").arg(column.Prefix).arg(r)
                    : QStringLiteral("%1%2%3").arg(column.Prefix).arg(r).arg(column.Column);
            SCOPED_TRACE(name.toStdString());
            auto* label = Window->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label,
                      column.Column == 0 ? Window->Nr(r) : Window->Eintrag(r, column.Column));
            // Rows are 40 pixels apart and start at 8, so row 10 stands at 8 + 40 * 9 = 368.
            EXPECT_EQ(label->geometry(), QRect(column.X, 8 + 40 * (r - 1), column.Width, 32));
            // The mask leaves out the vertical part of the alignment, which is not tested here.
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, column.Align);
            EXPECT_EQ(label->font().pixelSize(), 27);
            // QFontInfo names the font really used. On a machine without Arial both sides give the
            // same substitute and the test still holds.
            EXPECT_EQ(QFontInfo(label->font()).family(), QFontInfo(QFont("Arial")).family());
            EXPECT_EQ(label->palette().color(QPalette::WindowText), Orange);
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        EXPECT_EQ(Window->Nr(r)->text(), QStringLiteral("%1.").arg(r));
    }
}

TEST_F(HighscoreWindow, DrawsOrangeTextOnBlack) {
    WriteTable({12345});
    const QImage image = Window->grab().toImage();
    // Both points lie outside the cells, which begin at x 16 and y 8 and end at 689 and 400.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(740, 410), QColor(Qt::black));
    // Looks for the exact colour. The softened edges of letters do not count, but the inside of a
    // stroke has it in full.
    auto hasOrange = [&](const QRect& cell) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y) == Orange) return true;
        return false;
    };
    EXPECT_TRUE(hasOrange(Window->Nr(1)->geometry()));
    EXPECT_TRUE(hasOrange(Window->Eintrag(1, 1)->geometry()));
    EXPECT_FALSE(hasOrange(Window->Eintrag(2, 1)->geometry())); // an empty row draws nothing
}

TEST_F(HighscoreWindow, ShowEntryWritesScoreNameAndDate) {
    struct Row {
        const char* Name;
        THighscoreEntry Entry;
        QString Score, Text, Date;
    };
    // In Windows-1252 byte FC is ü and 80 is €. The bytes 81, 8D, 8F, 90 and 9D have no character
    // there and show as the code point of the same number, while 9F is a regular Ÿ, U+0178.
    const Row rows[] = {
        {"full row", {"Anna", 1234, 3, 7, 2024}, "1234", "Anna", "03.07.2024"},
        {"two-digit day and month", {"B", 5, 31, 12, 1999}, "5", "B", "31.12.1999"},
        {"score 0 shows nothing", {"C", 0, 1, 1, 2025}, "", "C", "01.01.2025"},
        {"year 0 shows no date", {"D", 7, 3, 7, 0}, "7", "D", ""},
        {"Windows-1252 name", {"J\xFCrgen \x80", 9, 3, 7, 2024}, "9", "Jürgen €", "03.07.2024"},
        {"bytes Windows-1252 leaves open",
         {"a\x81\x8D\x8F\x90\x9D\x9F\xFF", 2, 3, 7, 2024},
         "2",
         QString::fromUcs4(U"a\u0081\u008D\u008F\u0090\u009D\u0178\u00FF"),
         "03.07.2024"},
        {"markup stays text", {"<b>x</b>", 1, 3, 7, 2024}, "1", "<b>x</b>", "03.07.2024"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // ShowEntry fills the three labels it is given from the entry it is given, so no table has
        // to be stored for this; row 4 is as good as any.
        Window->ShowEntry(Window->Eintrag(4, 1), Window->Eintrag(4, 2), Window->Eintrag(4, 3),
                          row.Entry);
        EXPECT_EQ(Window->Eintrag(4, 1)->text(), row.Score);
        EXPECT_EQ(Window->Eintrag(4, 2)->text(), row.Text);
        EXPECT_EQ(Window->Eintrag(4, 3)->text(), row.Date);
    }
    // Shown as text, "<b>x</b>" is far wider than a bold x.
    const QFontMetrics metrics(Window->Eintrag(4, 2)->font());
    EXPECT_GT(Window->Eintrag(4, 2)->sizeHint().width(), 5 * metrics.horizontalAdvance('x'));
}

TEST_F(HighscoreWindow, CentresOnTheMainWindowAsItIsShownButStaysOnTheScreen) {
    const QRect screen = Main.screen()->availableGeometry();
    // The window is 755 x 422. On a smaller screen the limits of the screen would move it and the
    // places below would not come out.
    ASSERT_GE(screen.width(), 800);
    ASSERT_GE(screen.height(), 600);
    struct Row {
        const char* Name;
        QRect Main;
        QPoint At; // the window's top left
    };
    // The window is 755 x 422, so the first main window is 20 wider and 78 higher, and half of
    // that is the offset. In the second the differences are -254 and -121; halved towards zero
    // they give -127 and -60, where rounding down would give -61.
    const Row rows[] = {
        {"larger main window", QRect(20, 10, 775, 500), QPoint(20 + 20 / 2, 10 + 78 / 2)},
        {"smaller main window, halves truncated towards zero", QRect(150, 150, 501, 301),
         QPoint(150 - 127, 150 - 60)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Main.setGeometry(row.Main);
        Window->show();
        // Distances between the two windows are compared, not places on the screen, so a shift
        // that affects both windows alike drops out.
        EXPECT_EQ(Window->frameGeometry().topLeft() - Main.frameGeometry().topLeft(),
                  row.At - row.Main.topLeft());
        Window->close();
    }
    // Centred on a small main window in the screen's corner, it would stick out above and left.
    Main.setGeometry(QRect(0, 0, 400, 300));
    // Centring would put it at (400 - 755) / 2 = -177 and (300 - 422) / 2 = -61, both off the
    // screen.
    Window->show();
    EXPECT_EQ(Window->frameGeometry().topLeft(), screen.topLeft());
    Window->close();
}

TEST_F(HighscoreWindow, ResultForRow10OpensTheNameFieldAtY368) {
    WriteTable({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    // The score equals that of row 10. A new result goes above older ones with the same score, so
    // it takes row 10 and the old one drops out.
    Window->Enter(100);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->isModal());
    // The game is held by disabling the main window, not by a modal dialog. The highscore window
    // is a child of Main and must not be disabled along with it.
    EXPECT_FALSE(Main.isEnabled());
    EXPECT_TRUE(Window->isEnabled());
    EXPECT_EQ(Window->EntryRow, 10);
    // The field takes the place of the name cell, with the same left edge and width, but is 38
    // high where the cell is 32.
    EXPECT_EQ(Window->Eingabe->geometry(), QRect(184, 368, 369, 38));
    EXPECT_TRUE(Window->Eingabe->isVisible());
    EXPECT_TRUE(Window->Eingabe->isEnabled());
    EXPECT_TRUE(Window->Eingabe->text().isEmpty());
    EXPECT_EQ(Window->Eintrag(10, 1)->text(), "100");
    EXPECT_EQ(Window->Eintrag(10, 3)->text(), "03.07.2024");
    EXPECT_EQ(Window->Eintrag(9, 1)->text(), "200");
}

// The first and last rows and columns of orange (text) pixels in a part of a picture, counted
// from that part's top left.
QRect OrangeBounds(const QImage& image, const QRect& part) {
    QRect bounds;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are looser than the exact orange, so that the softened edges of letters
            // count as well. Uniting with the empty start rectangle gives just the pixel, and with
            // no hit the result stays empty.
            if (c.red() > 120 && c.blue() < 60) bounds |= QRect(x - part.x(), y - part.y(), 1, 1);
        }
    return bounds;
}

TEST_F(HighscoreWindow, TheNameBeingTypedStandsOnItsRowsBaselineWhereTheStoredNameWillStand) {
    WriteTable({1000, 900});
    Window->Enter(950); // row 2, between A and B
    ASSERT_EQ(Window->EntryRow, 2);
    QTest::keyClicks(Window->Eingabe, QStringLiteral("Anna"));
    // Set directly into the label, so that both rows show the same word and their letters can be
    // compared pixel by pixel.
    Window->Eintrag(3, 2)->setText(QStringLiteral("Anna")); // a stored name one row below
    const QImage image = Window->grab().toImage();
    // Measured from the corner of each cell, which makes two rows 40 pixels apart comparable.
    const QRect typed = OrangeBounds(image, Window->Eintrag(2, 2)->geometry());
    const QRect stored = OrangeBounds(image, Window->Eintrag(3, 2)->geometry());
    ASSERT_FALSE(typed.isEmpty());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(typed.top(), stored.top());
    EXPECT_EQ(typed.bottom(), stored.bottom());
    EXPECT_NEAR(typed.center().x(), stored.center().x(), 1);
}

TEST_F(HighscoreWindow, ResultBelowAFullTableShowsNothing) {
    WriteTable({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    Window->Enter(99);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Main.isEnabled());
    EXPECT_EQ(Window->EntryRow, 0);
    // The store must be unchanged too, not just the window left closed.
    EXPECT_EQ(Store.LowestScore(), 100);
    EXPECT_EQ(Store.TopScore(), 1000);
}

TEST_F(HighscoreWindow, ZeroInAnEmptyTableShowsAnEmptyScoreAndTodaysDate) {
    Window->Enter(0);
    // Any result enters a table with free rows, even 0. Its score cell stays blank, so the date is
    // what shows that the row is filled.
    EXPECT_EQ(Window->EntryRow, 1);
    EXPECT_EQ(Window->Eingabe->y(), 8);
    EXPECT_EQ(Window->Eintrag(1, 1)->text(), "");
    EXPECT_EQ(Window->Eintrag(1, 3)->text(), "03.07.2024");
    EXPECT_EQ(Window->Eintrag(2, 3)->text(), "");
}

TEST_F(HighscoreWindow, EscInTheNameFieldStoresTheNameAndCloses) {
    Window->Enter(4711);
    QTest::keyClicks(Window->Eingabe, "Anna");
    QTest::keyClick(Window->Eingabe, Qt::Key_Escape);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Main.isEnabled());
    // The notice appears because this entry created the file; with a file already there, none is
    // shown.
    EXPECT_EQ(Messages, QStringList{"Highscore wurde angelegt"});
    THighscoreTable expected;
    expected.Key = Key5x5x12Hard;
    expected.Row(1) = {"Anna", 4711, 3, 7, 2024};
    // The whole file is compared: the header, then one record with its checksum and nothing after
    // it.
    EXPECT_EQ(FileBytes(DatPath()), Header + RecordBytes(expected));
    EXPECT_EQ(Window->Eintrag(1, 2)->text(), "Anna");
}

TEST_F(HighscoreWindow, EnterStoresAndLeavesTheFinishedTableOpen) {
    WriteTable({500, 400, 400, 300});
    Window->Enter(400);
    // With 500, 400, 400, 300 the new 400 goes above its equals. B moves to row 3, C to row 4 and
    // D to row 5.
    ASSERT_EQ(Window->EntryRow, 2);
    QTest::keyClicks(Window->Eingabe, "Neu");
    // Enter ends only the name entry, whereas Esc in the field ends it and closes the window too.
    // The main window stays disabled until the close further down.
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->Eingabe->isVisible());
    EXPECT_FALSE(Window->Eingabe->isEnabled());
    EXPECT_TRUE(Messages.isEmpty()); // the file was there already
    const THighscoreTable disk = TableOnDisk();
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ(disk.Row(2), (THighscoreEntry{"Neu", 400, 3, 7, 2024}));
    EXPECT_EQ(disk.Row(3).Name, "B");
    EXPECT_EQ(disk.Row(5).Name, "D");
    EXPECT_EQ(Window->Eintrag(2, 2)->text(), "Neu");
    Window->close();
    EXPECT_TRUE(Main.isEnabled());
}

TEST_F(HighscoreWindow, UmlautsReachTheFileAsWindows1252Bytes) {
    Window->Enter(10);
    const std::pair<int, QString> keys[] = {
        {Qt::Key_J, "J"},
        {Qt::Key_Udiaeresis, "ü"},
        {Qt::Key_Odiaeresis, "ö"},
        {Qt::Key_ssharp, "ß"},
        {Qt::Key_Adiaeresis, "Ä"},
        {0x20AC, "€"},
        {0x0416, QString(QChar(0x0416))}, // Cyrillic Zhe: no Windows-1252 byte, refused
    };
    // The text is given along with the key, since that is what gets typed; the key code alone
    // would not yield these letters.
    for (const auto& [key, text] : keys)
        QTest::sendKeyEvent(QTest::Click, Window->Eingabe, static_cast<Qt::Key>(key), text, {});
    EXPECT_EQ(Window->Eingabe->text(), QString("JüößÄ€"));
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    const QByteArray record = FileBytes(DatPath()).mid(3, 344);
    ASSERT_EQ(record.size(), 344);
    // At offset 4 of the record stands the length of the name, 6, followed by one byte for each
    // letter. The size 7 counts the length byte and the six letters.
    EXPECT_EQ(record.mid(4, 7), QByteArray("\x06J\xFC\xF6\xDF\xC4\x80", 7));
    EXPECT_EQ(Window->Eintrag(1, 2)->text(), "JüößÄ€");
}

TEST_F(HighscoreWindow, NameFieldTakesAtMost25Characters) {
    Window->Enter(10);
    QTest::keyClicks(Window->Eingabe, QString(30, 'a'));
    EXPECT_EQ(Window->Eingabe->text(), QString(25, 'a'));
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    // The full 25 letters reach the file, so the record's name cannot be shorter than what the
    // field takes.
    EXPECT_EQ(TableOnDisk().Row(1).Name, std::string(25, 'a'));
}

TEST_F(HighscoreWindow, RightButtonClosesOverBackgroundCellsAndNameField) {
    struct Row {
        const char* Name;
        std::function<QWidget*(THighscore*)> Target;
    };
    const Row rows[] = {
        {"background", [](THighscore* w) -> QWidget* { return w; }},
        {"rank cell", [](THighscore* w) -> QWidget* { return w->Nr(5); }},
        {"name cell of row 1", [](THighscore* w) -> QWidget* { return w->Eintrag(1, 2); }},
        {"date cell of row 10", [](THighscore* w) -> QWidget* { return w->Eintrag(10, 3); }},
        {"name field", [](THighscore* w) -> QWidget* { return w->Eingabe; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each pass adds another 1 to the table, and five passes leave free rows, so the name
        // field opens every time.
        Window->Enter(1); // disables the main window and opens the name field
        ASSERT_TRUE(Window->isVisible());
        QWidget* target = row.Target(Window);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(3, 3));
        EXPECT_TRUE(Window->isVisible()) << "other buttons do nothing";
        // A click on a cell or on the name field must have the same effect as one on the window
        // behind it.
        QTest::mouseClick(target, Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_FALSE(Window->isVisible());
        EXPECT_TRUE(Main.isEnabled());
    }
}

TEST_F(HighscoreWindow, CloseBoxEnablesTheMainWindow) {
    Window->Enter(1);
    ASSERT_FALSE(Main.isEnabled());
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Main.isEnabled());
}

TEST_F(HighscoreWindow, ModalShowingEndsWithEsc) {
    WriteTable({300});
    // exec() returns only when the window is closed, so the checks and the Esc are queued
    // beforehand. They run once exec() handles events, and without them the test would not end.
    QTimer::singleShot(0, Window, [this] {
        EXPECT_TRUE(Window->isModal());
        EXPECT_EQ(Window->Eintrag(1, 1)->text(), "300");
        QTest::keyClick(Window, Qt::Key_Escape);
    });
    Window->exec();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Main.isEnabled());
}

TEST_F(HighscoreWindow, ClosingTheWindowDuringTheNameEntryStoresTheNameTypedSoFar) {
    Window->Enter(50);
    QTest::keyClicks(Window->Eingabe, "Spaet");
    Window->close();
    EXPECT_EQ(TableOnDisk().Row(1), (THighscoreEntry{"Spaet", 50, 3, 7, 2024}));
    EXPECT_EQ(Messages, QStringList{"Highscore wurde angelegt"});
    // Shown again, the window must not take up the finished entry where it was left.
    Window->show();
    EXPECT_FALSE(Window->Eingabe->isVisible()) << "the entry is over";
    EXPECT_EQ(Window->Eintrag(1, 2)->text(), "Spaet");
}

TEST_F(HighscoreWindow, ChoosingATableConfirmsAPendingNameEntryFirst) {
    WriteTable({900, 800});
    Window->Enter(850);
    // The blank in front is not taken by the empty field, and the one at the end is dropped when
    // the name is stored; "Offen" remains.
    QTest::keyClicks(Window->Eingabe, " Offen ");
    // A new game of another pit, started while the name was being typed.
    Select(3, 3, 6, 0);
    EXPECT_EQ(Window->EntryRow, 0);
    EXPECT_FALSE(Window->Eingabe->isEnabled());
    // The name has to be in the table of the old pit although the store has moved on to another.
    // 850 stands between 900 and 800, in row 2.
    EXPECT_EQ(TableOnDisk().Row(2), (THighscoreEntry{"Offen", 850, 3, 7, 2024}));
    const QByteArray before = FileBytes(DatPath());
    Window->show();
    EXPECT_FALSE(Window->Eingabe->isVisible());
    // Confirming again cannot write into the table loaded meanwhile.
    Window->EingabeKeyPress(13);
    // 13 is Enter. With no entry open it must write nothing, or the old result would end up in the
    // table of the new pit.
    EXPECT_EQ(FileBytes(DatPath()), before);
    EXPECT_EQ(Store.TopScore(), 0);
}

TEST_F(HighscoreWindow, AKeyHeldBeforeTheFieldAppearedTypesNothingButOnePressedInItRepeats) {
    Window->Enter(10);
    // Builds the event by hand, because a test has to set both the repeat mark and the time. Where
    // no time is given, it plays no part in the step.
    auto send = [this](QEvent::Type type, int key, const char* text, bool repeat,
                       quint64 time = 0) {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(Window->Eingabe, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Space, " ", true); // held since the game
    // Repeating as a release and a press at one moment, not marked as repeating.
    send(QEvent::KeyRelease, Qt::Key_Space, " ", false, 1000);
    send(QEvent::KeyPress, Qt::Key_Space, " ", false, 1000);
    // A held Enter is ignored in the same way; otherwise the entry would be confirmed before
    // anyone could type.
    send(QEvent::KeyPress, Qt::Key_Return, "\r", true);
    EXPECT_EQ(Window->Eingabe->text(), "");
    EXPECT_EQ(Window->EntryRow, 1);
    // Here 260 milliseconds lie between release and press, so the key was really let go, unlike
    // the pair above where both carry the time 1000.
    send(QEvent::KeyRelease, Qt::Key_Space, " ", false, 1040); // let go
    send(QEvent::KeyPress, Qt::Key_Space, " ", false, 1300);   // pressed anew: it types
    send(QEvent::KeyPress, Qt::Key_Space, " ", true);
    QTest::keyClicks(Window->Eingabe, "Bo");
    EXPECT_EQ(Window->Eingabe->text(), "Bo"); // the blanks were typed, but a name starts after them
    // After a letter, blanks are taken: one from the press and one from its repeat, which counts
    // now because the press was made in the field. Storing drops both again.
    send(QEvent::KeyPress, Qt::Key_Space, " ", false, 1400);
    send(QEvent::KeyPress, Qt::Key_Space, " ", true);
    EXPECT_EQ(Window->Eingabe->text(), "Bo  ");
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    EXPECT_EQ(TableOnDisk().Row(1).Name, "Bo");
}

TEST_F(HighscoreWindow, AFailedStoreIsToldAndTheRowsGoWithTheNextStoreThatSucceeds) {
    QStringList failed;
    QObject::connect(Window, &THighscore::WriteFailed,
                     [&](const QString& path) { failed << path; });
    // A folder with something in it stands where the file should be, so the file can be neither
    // opened for writing nor simply replaced.
    ASSERT_TRUE(QDir(Dir.path()).mkpath("Highscor.dat/inside"));
    Window->Enter(70);
    QTest::keyClicks(Window->Eingabe, "Ute");
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    // One report for the whole entry. Enter writes the result at once, before there is a name, but
    // the player is not told twice.
    EXPECT_EQ(failed, QStringList{DatPath()});
    EXPECT_TRUE(Messages.isEmpty());
    Window->close();
    ASSERT_TRUE(QDir(DatPath()).removeRecursively());
    Reload(); // the next game
    // There is no file now, so the 70 can only come from what the store kept after the failure.
    // Loading must not throw away rows that are not yet written.
    EXPECT_EQ(Store.TopScore(), 70);
    Window->Enter(60);
    // An empty name is confirmed only when the field has been open for half a second.
    Now += 500; // an empty name, confirmed on purpose
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    THighscoreTable expected;
    expected.Key = Key5x5x12Hard;
    expected.Row(1) = {"Ute", 70, 3, 7, 2024};
    expected.Row(2) = {"", 60, 3, 7, 2024};
    // The store that succeeds writes both rows, the one that failed before and the new one.
    EXPECT_EQ(FileBytes(DatPath()), Header + RecordBytes(expected));
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(HighscoreWindow, ClearEmptiesTheTableAndKeepsOtherPits) {
    THighscoreTable other;
    other.Key = TableKey(3, 3, 6, 0);
    other.Row(1) = {"X", 77, 1, 1, 2020};
    WriteTable({900, 800});
    // Added behind the store's back: it last read the file before this record was there. The size
    // checked below shows that its next write keeps the record all the same.
    QFile file(DatPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(RecordBytes(other));
    file.close();
    Window->Enter(850); // written at once, with an empty name
    const QByteArray before = FileBytes(DatPath());
    // 3 + 2 * 344 = 691: the header, the table of this pit and that of the other.
    ASSERT_EQ(before.size(), 3 + 2 * 344);
    Window->Clear();
    EXPECT_EQ(Store.TopScore(), 0);
    EXPECT_EQ(Window->EntryRow, 0);
    EXPECT_FALSE(Window->Eingabe->isVisible());
    EXPECT_EQ(Window->Eintrag(1, 1)->text(), "");
    EXPECT_EQ(Window->Eintrag(1, 2)->text(), "");
    // The record of the cleared pit is gone altogether, not kept with empty rows, and the other
    // pit's record is unchanged byte for byte.
    EXPECT_EQ(FileBytes(DatPath()), Header + RecordBytes(other));
    // The backup holds the file as it was just before clearing, including the result still waiting
    // for its name.
    EXPECT_EQ(FileBytes(Dir.filePath("Highscor.Bak")), before);
}

TEST(HighscoreNotice, IsAPlainMessageBoxWithTheGameTitleAndOk) {
    QTemporaryDir dir;
    THighscoreStore store;
    store.SelectTable(dir.path().toStdString(), 3, 3, 6, 0);
    store.Load();
    QWidget main;
    main.show();
    auto* window = new THighscore(&main);
    window->Keeper = &store;
    uint32_t now = 0;
    // ShowMessage is left as it is here, unlike in the fixture, so the real box comes up.
    window->Ticks = [&now] { return now; };
    QString title, text;
    int buttons = 0;
    // Starts with a value the box must not have, so that the check for NoIcon cannot pass unless
    // the icon was read.
    QMessageBox::Icon icon = QMessageBox::Warning;
    // Armed before the box exists. It fires when events are handled, which is when the box waits
    // for its answer inside the key press below.
    QTimer::singleShot(0, window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        // The click ends the box, so its properties are copied before it. Without the click the
        // key press below would not return.
        box->button(QMessageBox::Ok)->click();
    });
    window->Enter(5); // the result is written at once; the new file is told of with the name
    now += 500;       // an empty name, confirmed on purpose
    // 3 bytes of header and one record of 344 make 347. Giving the name later changes the record
    // but not the size.
    EXPECT_EQ(FileBytes(dir.filePath("Highscor.dat")).size(), 347);
    EXPECT_TRUE(text.isEmpty());
    QTest::keyClick(window->Eingabe, Qt::Key_Return);
    EXPECT_EQ(title, "3D-Kavorn für Windows");
    EXPECT_EQ(text, "Highscore wurde angelegt");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(FileBytes(dir.filePath("Highscor.dat")).size(), 347);
}

// ---- what the name field takes and how names show ----

namespace {

// The columns of a picture that hold the game's orange, from the first to the last; empty when
// none does.
std::pair<int, int> OrangeColumns(const QImage& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Wide limits, so that the darker edges of letters are counted with the full orange.
            if (c.red() > 120 && c.green() < 140 && c.blue() < 60) {
                if (first < 0) first = x;
                last = x;
                // One pixel is enough for a column; the rest of it need not be looked at.
                break;
            }
        }
    return {first, last};
}

// How wide `text` is inked in `font` with nothing to cut it.
int InkWidth(const QFont& font, const QString& text) {
    // Far wider than 25 letters of 27 pixels, and the text starts at 100, so nothing is cut at
    // either side.
    QImage image(4000, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Orange);
    painter.drawText(100, 60, text);
    painter.end();
    const auto [first, last] = OrangeColumns(image);
    // Both ends count: ink from column 100 to 109 is 10 wide. Text without ink gives 0.
    return first < 0 ? 0 : last - first + 1;
}

// The character of Windows-1252 that is widest in the cells' font, besides W and M.
QChar WidestCharacter() {
    QStringDecoder decode("windows-1252");
    const QFontMetrics metrics(ArialOf(27));
    QChar widest = u'W';
    // Counts in an int, because a char or a byte could not pass 0xFF and the loop would not end.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char c = static_cast<char>(byte);
        const QString s = decode(QByteArray(&c, 1));
        // A byte without a character decodes to the replacement character and is passed over, so
        // its width does not count. The search starts from W, so the result is at least as wide as
        // that.
        if (s.size() == 1 && s[0] != QChar::ReplacementCharacter &&
            metrics.horizontalAdvance(s[0]) > metrics.horizontalAdvance(widest))
            widest = s[0];
    }
    return widest;
}

void TypeInto(QWidget* field, const QString& text) {
    // The key code is made from the capital letter, as Qt numbers its keys, while the text keeps
    // the letter as it is.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), {});
}

} // namespace

TEST_F(HighscoreWindow, ACharacterTheFileCannotStoreIsRefusedWithANoteUnderTheField) {
    struct Row {
        const char* name;
        int32_t score; // row 1 of the table below, or row 10
        QString typed, kept, refused;
    };
    // 2000 beats every score in the table and opens row 1. 150 lies between 200 and 100 and opens
    // row 10, the one row whose note has no room below it.
    const Row rows[] = {
        {"Polish l with stroke", 2000, QStringLiteral("Łukasz"), "ukasz", QStringLiteral("Ł")},
        // Each refusal tells of its character: the note names the last.
        {"Cyrillic, in the last row", 150, QStringLiteral("Юрий"), "", QStringLiteral("й")},
        {"beyond the first plane", 2000, QStringLiteral("Bo") + QString::fromUcs4(U"\U0001F600"),
         "Bo", QString::fromUcs4(U"\U0001F600")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written anew in each pass, since the one before left its own result in the table.
        WriteTable({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
        Window->Enter(row.score);
        ASSERT_TRUE(Window->EntryOpen());
        // Split into whole characters and not into units of QString. U+1F600 takes two of those,
        // and they have to arrive together as the text of one key.
        for (const QString& c : row.typed.toUcs4() | std::views::transform([](uint u) {
                                    const char32_t c32 = u;
                                    return QString::fromUcs4(&c32, 1);
                                }))
            QTest::sendKeyEvent(QTest::Click, Window->Eingabe, Qt::Key_unknown, c, {});
        EXPECT_EQ(Window->Eingabe->text(), row.kept);
        ASSERT_NE(Window->Hinweis, nullptr);
        EXPECT_TRUE(Window->Hinweis->isVisible());
        EXPECT_EQ(Window->Hinweis->text(),
                  QStringLiteral("„%1“ kann der Highscore nicht speichern.").arg(row.refused));
        // Under the field, or above it where the window ends below; whole inside the window.
        const QRect field = Window->Eingabe->geometry();
        const QRect note = Window->Hinweis->geometry();
        // In row 10 the field ends at 368 + 38 = 406 and the window at 422. The 16 pixels between
        // them are too few for the note, so it goes above.
        if (Window->EntryRow < 10) {
            EXPECT_EQ(note.top(), field.bottom() + 1);
        } else {
            EXPECT_EQ(note.bottom(), field.top() - 1);
        }
        EXPECT_TRUE(Window->rect().contains(note));
        const auto [first, last] = OrangeColumns(Window->grab(note).toImage());
        // Ink in the first or last column would mean letters cut off at the edge of the note.
        EXPECT_GT(first, 0) << "the note is there to be read, whole";
        EXPECT_LT(last, note.width() - 1);
        EXPECT_GT(last - first, note.width() / 2);
        // The note stays while the name is typed on, and goes with the entry.
        TypeInto(Window->Eingabe, "x");
        EXPECT_TRUE(Window->Hinweis->isVisible());
        Now += 500;
        QTest::keyClick(Window->Eingabe, Qt::Key_Return);
        EXPECT_FALSE(Window->Hinweis->isVisible());
        // The refused characters left nothing behind, and the letter typed after the refusal is
        // stored: "ukasz" becomes "ukaszx".
        EXPECT_EQ(Window->Eintrag(row.score > 1000 ? 1 : 10, 2)->text(), row.kept + "x");
    }
}

TEST_F(HighscoreWindow, TwentyFiveOfTheWidestLettersShowWholeInTheTableAndWhileTyping) {
    const QChar widest = WidestCharacter();
    // The window measures 755 x 422 at full size, so the second and third screens force it to be
    // drawn smaller, and the letters with it.
    const QRect screens[] = {QRect(0, 0, 1920, 1080), QRect(0, 0, 640, 400), QRect(0, 0, 420, 260)};
    for (const QRect& screen : screens) {
        for (const QChar letter : {QChar(u'W'), QChar(u'M'), QChar(u'X'), QChar(u'Æ'), widest}) {
            const QString name(25, letter);
            SCOPED_TRACE(QStringLiteral("%1 on %2x%3")
                             .arg(name)
                             .arg(screen.width())
                             .arg(screen.height())
                             .toStdString());
            // The screen is handed to the constructor, so each case needs a window of its own
            // instead of the fixture's.
            auto* window = new THighscore(&Main, screen);
            window->Ticks = [this] { return Now; };
            // The file is new in each pass, so each pass would bring up the notice.
            window->ShowMessage = [](const QString&) {};
            window->Keeper = &Store;
            Store.Load(); // the table as the file holds it: none
            window->TableLoaded();
            window->Enter(10);
            TypeInto(window->Eingabe, name);
            ASSERT_EQ(window->Eingabe->text(), name);

            // Taken while the name is in the field, as a long name is typed in a smaller font than
            // an empty field has.
            const QFont typing = window->Eingabe->font();
            const auto [typedFirst, typedLast] = OrangeColumns(window->Eingabe->grab().toImage());
            ASSERT_GE(typedFirst, 0);
            // The ink in the field is compared with the same text drawn without limits. A name cut
            // at the edge would come out narrower by more than the 2 pixels allowed.
            EXPECT_NEAR(typedLast - typedFirst + 1, InkWidth(typing, name), 2) << "cut off";
            EXPECT_GE(typing.pixelSize(), qRound(12 * window->Scale)) << "still readable";

            QTest::keyClick(window->Eingabe, Qt::Key_Return);
            QLabel* cell = window->Eintrag(1, 2);
            ASSERT_EQ(cell->text(), name);
            // The smaller font belongs to the name in this row. The label's own font keeps its
            // size, which the comparison with empty row 2 relies on.
            const QFont stored = window->NameFont(1);
            const auto [first, last] = OrangeColumns(cell->grab().toImage());
            ASSERT_GE(first, 0);
            EXPECT_NEAR(last - first + 1, InkWidth(stored, name), 2) << "cut off";
            EXPECT_GE(stored.pixelSize(), qRound(12 * window->Scale));
            // A name that fits keeps the cells' font.
            EXPECT_EQ(window->NameFont(2).pixelSize(), cell->font().pixelSize());
            // The next pass loads the table again and must find none, or its result would share
            // the table with this one.
            ASSERT_TRUE(QFile::remove(DatPath()));
            // Main would delete the window too, but only at the end of the test, and until then
            // the windows of all passes would pile up.
            delete window;
        }
    }
}

TEST_F(HighscoreWindow, BlanksTypedIntoTheEmptyFieldAreNotTakenButEnterConfirmsAfterHalfASecond) {
    Window->Enter(10);
    QTest::keyClicks(Window->Eingabe, "   ");
    EXPECT_EQ(Window->Eingabe->text(), "");
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    // The field opened at 1000, so this is 499 milliseconds later and Enter with an empty name is
    // still ignored.
    Now += 499;
    QTest::keyClick(Window->Eingabe, Qt::Key_Enter);
    EXPECT_TRUE(Window->EntryOpen());
    EXPECT_TRUE(Messages.isEmpty()) << "the new file is told of when the entry ends";
    // A name typed, then removed from its front: what is left does not start with a blank.
    QTest::keyClicks(Window->Eingabe, "A nna");
    QTest::keyClick(Window->Eingabe, Qt::Key_Home);
    QTest::keyClick(Window->Eingabe, Qt::Key_Delete);
    EXPECT_EQ(Window->Eingabe->text(), "nna");
    Window->Eingabe->clear();
    // Now exactly 500 milliseconds have passed, which is enough: the limit itself counts.
    Now += 1;
    QTest::keyClick(Window->Eingabe, Qt::Key_Return);
    EXPECT_FALSE(Window->EntryOpen());
    // The result is kept without a name. The blanks typed at the start and the name that was
    // cleared leave no trace in the file.
    EXPECT_EQ(TableOnDisk().Row(1), (THighscoreEntry{"", 10, 3, 7, 2024}));
}
