// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HighscoreStore.h"

#include <algorithm>

// Keeps one table in memory for display and a queue of results that the file still lacks, and
// brings the two together on every read and write. SelectTable only sets folder and key, so Load
// has to follow before the rows belong to that key. Enter puts a result into the rows and the
// queue and tries to write at once; Name then completes that result, either in the queue or as a
// change to its row on disk. Both end in WriteUnwritten, which empties the queue as far as the
// file accepts it.
void THighscoreStore::SelectTable(const std::filesystem::path& folder, int32_t breite,
                                  int32_t hoehe, int32_t tiefe, int32_t blockSet) {
    Folder = folder;
    Rows.Key = HighscoreFile::TableKey(breite, hoehe, tiefe, blockSet);
}

SafeFile::ReadStatus THighscoreStore::Load() {
    Entered.reset();
    SafeFile::ReadStatus status = SafeFile::ReadStatus::Missing;
    HighscoreFile::Load(Folder, Rows, &status);
    for (const TResult& result : Unwritten)
        if (result.Key == Rows.Key) Apply(Rows, result);
    return status;
}

int THighscoreStore::RowOf(const THighscoreTable& table, const THighscoreEntry& entry) {
    for (int r = 1; r <= 10; ++r) {
        const THighscoreEntry& row = table.Row(r);
        // The empty name is part of the match, so a row already named is left alone and a second
        // result of equal score and date finds its own row.
        if (row.Name.empty() && row.Score == entry.Score && row.Day == entry.Day &&
            row.Month == entry.Month && row.Year == entry.Year)
            return r;
    }
    return 0;
}

void THighscoreStore::Apply(THighscoreTable& table, const TResult& result) {
    const THighscoreEntry& e = result.Entry;
    if (result.OnDisk) {
        // Found again by its score and date: other games may have put rows above it. Rows
        // that are alike in all of that are alike in all the file holds.
        if (const int row = RowOf(table, e)) table.Row(row).Name = e.Name;
        return;
    }
    // Row 0 means that the table now holds ten better rows: the result drops out without an error.
    if (const int row = HighscoreFile::InsertResult(table, e.Score, e.Day, e.Month, e.Year))
        table.Row(row).Name = e.Name;
}

THighscoreWrite THighscoreStore::WriteUnwritten() {
    THighscoreWrite outcome = THighscoreWrite::Nothing;
    std::vector<int16_t> keys;
    for (const TResult& result : Unwritten)
        if (std::find(keys.begin(), keys.end(), result.Key) == keys.end())
            keys.push_back(result.Key);
    for (const int16_t key : keys) {
        THighscoreTable after;
        const HighscoreFile::StoreResult stored = HighscoreFile::Update(
            Folder, key,
            [&](THighscoreTable& table) {
                // Reads the queue without changing it, since Update may run this more than once.
                // The order of entry is kept, so among equal scores the later result again stands
                // higher.
                for (const TResult& result : Unwritten)
                    if (result.Key == key) Apply(table, result);
            },
            after, Rename);
        if (stored == HighscoreFile::StoreResult::Failed) {
            outcome = THighscoreWrite::Failed;
            continue;
        }
        std::erase_if(Unwritten, [key](const TResult& r) { return r.Key == key; });
        if (key == Rows.Key) Rows = after;
        // A failure for one configuration outlasts successes for others, and Created outranks
        // Written, whatever the order of the keys.
        if (outcome == THighscoreWrite::Failed) continue;
        if (stored == HighscoreFile::StoreResult::Created)
            outcome = THighscoreWrite::Created;
        else if (stored == HighscoreFile::StoreResult::Written &&
                 outcome != THighscoreWrite::Created)
            outcome = THighscoreWrite::Written;
    }
    return outcome;
}

THighscoreEntered THighscoreStore::Enter(int32_t score, uint8_t day, uint8_t month, uint16_t year) {
    Entered.reset();
    if (HighscoreFile::RowForScore(Rows, score) == 0) return {};
    const TResult result{Rows.Key, {{}, score, day, month, year}, false};
    // Shown at once, whatever the file says.
    Apply(Rows, result);
    // Queued before the first attempt, so a failed write needs no further step: the result simply
    // stays.
    Unwritten.push_back(result);
    THighscoreEntered entered;
    entered.Write = WriteUnwritten();
    // Searched for anew, because the write may have replaced Rows by the file's. Two better
    // results from another game move row 3 to row 5; if the result was pushed out, the row is 0
    // and no name is due.
    entered.Row = RowOf(Rows, result.Entry);
    if (entered.Row != 0) Entered = result;
    return entered;
}

THighscoreWrite THighscoreStore::Name(const std::string& name) {
    if (!Entered) return THighscoreWrite::Nothing;
    TResult named = *Entered;
    Entered.reset();
    named.Entry.Name = name;
    // Still waiting to be written with its empty name: it goes with this one's.
    auto waiting = std::find_if(Unwritten.begin(), Unwritten.end(), [&](const TResult& r) {
        return !r.OnDisk && r.Key == named.Key && r.Entry.Name.empty() &&
               r.Entry.Score == named.Entry.Score && r.Entry.Day == named.Entry.Day &&
               r.Entry.Month == named.Entry.Month && r.Entry.Year == named.Entry.Year;
    });
    // A result still waiting is inserted with its name in one go. One already on disk needs a
    // change of name only, and none at all when the name is empty.
    if (waiting != Unwritten.end()) {
        waiting->Entry.Name = name;
    } else if (!name.empty()) {
        named.OnDisk = true;
        Unwritten.push_back(named);
    }
    // Shows the name even if the write then fails, but not when another configuration has been
    // selected since Enter.
    if (named.Key == Rows.Key) {
        if (const int row = RowOf(
                Rows,
                {{}, named.Entry.Score, named.Entry.Day, named.Entry.Month, named.Entry.Year}))
            Rows.Row(row).Name = name;
    }
    return WriteUnwritten();
}

THighscoreWrite THighscoreStore::Clear() {
    Entered.reset();
    // A copy, since HighscoreFile::Clear empties the rows it is given even when it fails; the
    // table shown and the waiting results then stay.
    THighscoreTable cleared = Rows;
    if (!HighscoreFile::Clear(Folder, cleared, Rename)) return THighscoreWrite::Failed;
    Rows = cleared;
    // Results of this table that were still to be written are cleared with it.
    std::erase_if(Unwritten, [this](const TResult& r) { return r.Key == Rows.Key; });
    return THighscoreWrite::Written;
}

std::string THighscoreStore::FilePath() const {
    return HighscoreFile::FilePath(Folder).string();
}
