// SPDX-License-Identifier: GPL-3.0-or-later
// The keeper of the highscore table: it finds, reads, writes and clears "Highscor.dat" for the
// current pit configuration, and keeps the table and every result of this run that could not
// be written yet. The main window owns it; the highscore window shows its rows.
//
// A result is written the moment it is entered, with an empty name; its name follows when it is
// confirmed. Every write reads the file again under its lock and changes the table as it is on
// disk then, so rows that another game wrote, or that were there while the file could not be
// read, are never written over. A result whose write failed is kept and put into the table as
// read at the next write; it never replaces rows.
#pragma once

#include "model/HighscoreTable.h"
#include "storage/HighscoreFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class THighscoreStore : public IHighscoreKeeper {
public:
    // Chooses the table of a pit configuration in `folder`; its rows come with Load.
    void SelectTable(const std::filesystem::path& folder, int32_t breite, int32_t hoehe,
                     int32_t tiefe, int32_t blockSet);
    // Reads the chosen table from the file (empty rows when it has none), with this run's
    // results that could not be written put in. Ends the name of a result still to be given:
    // its row may be gone from the table read. Tells how the file was read.
    SafeFile::ReadStatus Load();
    // Best score of the table (0 when empty); the main window shows it as "Rekord".
    int32_t TopScore() const { return Rows.Row(1).Score; }
    // Score of the tenth row (0 when the table is not full); chooses the game-over cue.
    int32_t LowestScore() const { return Rows.Row(10).Score; }
    // True while some result of this run is not in the file as it should be.
    bool HasUnwritten() const { return !Unwritten.empty(); }
    // True between Enter of a result that made the table and its Name.
    bool NameDue() const { return Entered.has_value(); }

    const THighscoreTable& Table() const override { return Rows; }
    THighscoreEntered Enter(int32_t score, uint8_t day, uint8_t month, uint16_t year) override;
    THighscoreWrite Name(const std::string& name) override;
    THighscoreWrite Clear() override;
    std::string FilePath() const override;

    // The rename of every write; tests put their own in.
    HighscoreFile::RenameFunction Rename;

private:
    // A result of this run that the file does not hold as it should: not at all (OnDisk
    // false: it is put in with its name), or with an empty name where it has one now.
    struct TResult {
        int16_t Key = 0;
        THighscoreEntry Entry;
        bool OnDisk = false;
    };

    // Writes every unwritten result into the file, each configuration's by one locked read,
    // change and write; the current table then is the file's. What fails stays for later.
    THighscoreWrite WriteUnwritten();
    // Puts one result into a table: inserted in its row, or its name given to its row.
    static void Apply(THighscoreTable& table, const TResult& result);
    // The best row holding the result with an empty name; 0 when there is none.
    static int RowOf(const THighscoreTable& table, const THighscoreEntry& entry);

    std::filesystem::path Folder;
    THighscoreTable Rows;
    std::vector<TResult> Unwritten;
    // The result whose name is still to come.
    std::optional<TResult> Entered;
};
