// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore window: the ten rows of the current pit configuration's table, and the line
// where the player types a name after a good result. The main window owns it (it is the
// parent) and shows it modally with exec() or, at game over, through Enter. The table and its
// file belong to the table's keeper, which the main window owns and hands to this window: the
// window draws the keeper's rows and hands it the name typed.
#pragma once

#include "model/HighscoreTable.h"

#include <QDate>
#include <QDialog>
#include <QFont>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;

class THighscore : public QDialog {
    Q_OBJECT
public:
    // The window keeps its pixel size, but shrinks where it would not fit the screen's free
    // area `available` (the screen's when empty).
    explicit THighscore(QWidget* parent = nullptr, const QRect& available = {});

    // The keeper has read a new table: a name entry still open ends here (its row may be
    // gone, so confirming must not name a loaded row), and the rows are drawn.
    void TableLoaded();
    // A final score at game over, handed to the keeper, which writes it at once. When it makes
    // the table, disables the main window, shows this window without blocking and opens the
    // name field over the new row; otherwise nothing happens. Keys that went down before the
    // field appeared type nothing into it.
    void Enter(int32_t score);
    // Confirms an open name entry with the name typed so far, without the blanks around it,
    // and hands it to the keeper, which writes it; nothing when no entry is open. Every way out of
    // the entry ends here: Enter, Esc, closing the window, ending the game.
    void ConfirmEntry();
    bool EntryOpen() const { return EntryRow != 0; }
    // Brings the player back to the open name field.
    void ReturnToNameField();
    // Ends a name entry, has the keeper empty the table and remove it from the file, keeping
    // the old file as backup, and draws the rows. The main window asks its two questions first
    // and shows the keeper's best score (0) as "Rekord" after. When the file cannot be
    // written, the rows stay as they were and WriteFailed tells.
    void Clear();

    // Draws all ten rows.
    void ShowTable();
    // Draws one row: the score (nothing for 0), the name, the date (nothing without a year).
    void ShowEntry(QLabel* scoreLabel, QLabel* nameLabel, QLabel* dateLabel,
                   const THighscoreEntry& entry);
    // Centres the window on the main window and draws the rows; runs as it is shown.
    void FormShow();
    // Esc (VK::Escape) closes the window, whichever control has the focus.
    void FormKeyDown(int key);
    // The right button, released over the background, a cell or the name field, closes it.
    void FormMouseUp(Qt::MouseButton button);
    // Every close ends here: the main window is enabled again (the window is only hidden).
    void FormClose();
    // Enter (VK::Return) and Esc (VK::Escape) in the name field confirm the name and store the
    // table. Enter on an empty field does nothing for the first half second after the field
    // appeared: it is the drop or sink key of the game that has just ended, tapped on.
    void EingabeKeyPress(int key);
    // The note under the name field: a character typed that the file cannot store.
    void RefuseCharacter(char32_t c);

signals:
    // A write or a clear could not write this file; the file is as it was.
    void WriteFailed(const QString& path);

public:
    // The rank label of row r (1..10) and the cell of row r, column c (1 score, 2 name, 3 date).
    QLabel* Nr(int r) const;
    QLabel* Eintrag(int r, int c) const;
    // The font the name of row r is drawn in: the cells' own, or smaller where the name would
    // not fit its cell whole.
    QFont NameFont(int r) const;

    // The name field, made with the first name entry and null until then: the game starts
    // without loading its font.
    QLineEdit* Eingabe = nullptr;
    // The table's keeper, not owned; without one the rows stay empty and no result enters.
    IHighscoreKeeper* Keeper = nullptr;
    // Row of the result whose name is being typed; 0 when no name entry is open.
    int EntryRow = 0;
    // 1, or less on a screen too small for the window.
    double Scale = 1.0;
    // The rows shown: the keeper's.
    const THighscoreTable& Table() const;

    // Today's date for a new row; tests set a fixed day.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // Shows a notice with an OK button and waits for it; tests record it instead.
    std::function<void(const QString& text)> ShowMessage;
    // Milliseconds of a clock that wraps at 2^32 like the system tick count: how long ago the
    // name field appeared. The game gives its tick clock; tests move their own.
    std::function<uint32_t()> Ticks;
    // The game's "Ende": during a name entry its shortcut (Alt+X) ends the game from this
    // window too, keeping the result. None: the shortcut does nothing here.
    QAction* EndAction = nullptr;
    // Under the name field, telling of the last character the file could not store, until the
    // entry ends; null until the first such character.
    QLabel* Hinweis = nullptr;

    // Confirms an open name entry, then hides the window after FormClose; exec(), close(),
    // Esc, the right button and the close box all come here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The name field's keys and mouse buttons reach the window first, and every key's release
    // in the application passes by.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeNameField();
    void EndNameEntry();
    // Ends a name entry and hands the name to the keeper, which writes it.
    void Store(const std::string& name);
    // Tells how a write went: a new file is announced, a failure signalled.
    void Report(THighscoreWrite write);
    // True for a key press in the name field that belongs to a key pressed before the field
    // appeared: it types nothing.
    bool StaleKey(const QKeyEvent& event);
    // A key with Alt types nothing; during a name entry Alt+F4 closes the window and the
    // game's "Ende" shortcut ends the game. True: the key is taken.
    bool AltKey(const QKeyEvent& event);
    // The name being typed in a font small enough that all of it shows.
    void FitFieldFont();
    void HideNote();

    // How writing the result whose name is being typed went; told when the entry ends.
    THighscoreWrite EnteredWrite = THighscoreWrite::Nothing;
    // When the name field last appeared, by Ticks.
    uint32_t FieldShownAt = 0;
    // The keys that went down in the name field since it appeared: only these may repeat.
    std::set<int> KeysDownInField;
    // When each key was last released, in window-system time.
    std::map<int, quint64> LastRelease;

    std::array<QLabel*, 10> NrLabels{};
    std::array<std::array<QLabel*, 3>, 10> EintragLabels{};
};
