#include "windows/Highscore.h"

THighscore::THighscore(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Highscore");
}

void THighscore::SelectTable(const QString& folder, int32_t breite, int32_t hoehe, int32_t tiefe,
                             int32_t blockSet) {
    ProgramDir = folder;
    Key = static_cast<int16_t>(tiefe * 1000 + breite * 100 + hoehe * 10 + blockSet + 1);
}

void THighscore::Load() {}

int32_t THighscore::TopScore() const {
    return 0;
}

int32_t THighscore::LowestScore() const {
    return 0;
}

void THighscore::Enter(int32_t) {}
