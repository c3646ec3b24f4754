// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: the FluidSynth player lives in a shared module of its own, which the
// program loads on a thread of its own once the main window is on the screen. Nothing of
// FluidSynth or of the audio libraries below it is then loaded while the window is made, and
// a missing or broken module only means a silent game.
#pragma once

#include "sound/Sound.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The function a sound module exports: it makes the module's player, which the caller owns.
// The number in its name changes whenever ISoundPlayer does, so an old module is not used.
using TMakeSoundPlayer = ISoundPlayer* (*)();
inline constexpr char SoundModuleEntry[] = "kavorn_make_sound_player_1";

// Where the program looks for the FluidSynth module, in order: beside the program (the build
// folder), and in the game's library folder of the installed tree, lib/games/3dkavorn/ beside the
// program's own folder (bin/ or games/).
std::vector<QString> DefaultSoundModules(const QString& programDir);

// Plays through the player of a sound module, once it is loaded; until then the newest cue
// waits, as it does while a player starts.
class TSoundModulePlayer : public ISoundPlayer {
public:
    enum class TState { Waiting, Loading, Ready, Silent };

    explicit TSoundModulePlayer(std::vector<QString> candidates);
    // Waits for the loading thread; the module's player goes, the module stays loaded.
    ~TSoundModulePlayer() override;
    TSoundModulePlayer(const TSoundModulePlayer&) = delete;
    TSoundModulePlayer& operator=(const TSoundModulePlayer&) = delete;

    // Starts loading the first candidate that loads, on a thread of its own; returns at once.
    // Only the first call counts.
    void Load();

    // Hands the cue to the module's player; before it is there the newest cue waits for it,
    // and without one (no module that loads) every cue is dropped.
    void Play(const QString& path) override;

    // ---- for tests and measurements ----
    TState State() const;
    // Waits until loading is over (Ready or Silent); returns at once while Waiting.
    void WaitLoaded() const;
    QString Module() const; // the file loaded, empty while none

private:
    void Run();

    const std::vector<QString> Candidates;
    mutable std::mutex Lock;
    mutable std::condition_variable Changed;
    TState Current = TState::Waiting;
    std::optional<QString> Pending;
    std::unique_ptr<ISoundPlayer> Player;
    QString Loaded;
    std::thread Loader;
};
