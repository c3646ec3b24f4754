// The highscore window and the table of the current pit configuration.
// For now it keeps an empty table: results are not yet entered or stored.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class THighscore : public QDialog {
    Q_OBJECT
public:
    explicit THighscore(QWidget* parent = nullptr);
    // Chooses the table of a pit configuration; its rows come with Load.
    void SelectTable(const QString& folder, int32_t breite, int32_t hoehe, int32_t tiefe,
                     int32_t blockSet);
    // Reads the chosen table from the highscore file.
    void Load();
    // Best score of the table (0 when empty).
    int32_t TopScore() const;
    // Score of the tenth row (0 when the table is not full).
    int32_t LowestScore() const;
    // Hands a final score to the table, which asks for a name when it qualifies.
    void Enter(int32_t score);

    int16_t Key = 0;
    QString ProgramDir;
};
