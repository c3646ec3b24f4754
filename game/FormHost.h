// SPDX-License-Identifier: GPL-3.0-or-later
// What the game cycle asks of the main window, shown on the window's controls: the pit, the
// status panels, the signs, the side displays, the sound, the highscore table and the real timer.
#pragma once

#include "model/GameHost.h"
#include "render/Projektion.h"
#include "render/SteinView.h"
#include "sound/Sound.h"
#include "storage/HighscoreStore.h"

#include <QString>
#include <QTimer>

#include <functional>

class TFormLayout;
struct TFormWidgets;
class TGameCycle;

class TFormHost : public IGameHost {
public:
    // The cycle is read only once the game runs, so it may be made after its host; no sound
    // player: silent.
    TFormHost(TFormWidgets& ui, TFormLayout& layout, TGameCycle& cycle, ISoundPlayer* sound);

    QTimer Timer1;            // follows the cycle's fall timer; its tick runs the cycle
    QString ProgramDir;       // the folder of the player's files, with its closing separator
    QString CueProgramFolder; // the program's own folder, the last place the cues are looked for
    TSteinView SteinView;     // the falling piece on the pit view
    TScreenFrameClock Frames; // paces the steps of an animated turn on the pit view's screen
    // The highscore table and its file; the highscore window shows its rows.
    THighscoreStore Scores;
    // Tells the player that a file is too large to be the game's and is left alone.
    std::function<void(const QString& path)> FileTooLarge;

    // The pit view and the cycle's piece draw through the projection of the game's settings.
    void ConnectPitView();
    // Draws the pit picture at the pit view's size; the view shows it at the next present.
    void DrawPitPicture();
    // The pit view shows the pit picture as it is; a piece drawn over it is gone.
    void PresentPit();

    void TimerChanged(bool running, int32_t intervalMs) override;
    void PitRebuilt() override;
    void RenderPit() override;
    void ShowCounter(TCounter counter, int32_t n) override;
    void ShowPitSize(int32_t breite, int32_t hoehe, int32_t tiefe) override;
    void ShowGameOver(bool shown) override;
    void ShowPaused(bool paused) override;
    void PlayCueFile(const std::string& fileName) override;
    void LoadHighscoreTable(int32_t breite, int32_t hoehe, int32_t tiefe,
                            int32_t blockSet) override;
    int32_t TopScore() override;
    int32_t LowestScore() override;
    void EnterHighscore(int32_t score) override;

    // ---- the side displays ----
    void ShowDepthGauge(int32_t bars) override;
    void DrawPreview(int32_t pieceIndex) override;
    void Fehler_Ausgabe() override;
    void RefreshHelpArea() override;
    // The red frame and grid of the error display, cells black.
    void DrawErrorGrid();
    // The whole help area black.
    void ClearHelpArea();

private:
    TFormWidgets& Ui;
    TFormLayout& Layout;
    TGameCycle& Cycle;
    TProjektion Projektion;
    TSilentPlayer Silence;
    ISoundPlayer* Sound;
};
