// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the sound tests: MIDI files rendered offline through FluidSynth (no sound
// device), a listener on the player's output, and (in its own header) a trap for anything
// written to the terminal.
#pragma once

#include "sound/FluidSynthPlayer.h"
#include "tests/sound/SoundTestBasics.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What a MIDI file sounds like: the loudest sample of every frame, both channels together.
struct TRendering {
    static constexpr int SampleRate = 44100;
    std::vector<float> Level;

    float Peak() const {
        return Level.empty() ? 0.0f : *std::max_element(Level.begin(), Level.end());
    }
    // Seconds from the first to the last frame louder than `floor`; 0 when none is.
    double SecondsAbove(float floor) const {
        const auto loud = [floor](float v) { return v > floor; };
        const auto first = std::find_if(Level.begin(), Level.end(), loud);
        if (first == Level.end()) return 0.0;
        const auto last = std::find_if(Level.rbegin(), Level.rend(), loud).base();
        return static_cast<double>(last - first) / SampleRate;
    }
};

// Plays the file through a synthesizer and MIDI player of its own, driven block by block with
// no audio device, and goes on for `tail` seconds after the player is done so that releases
// and reverb are heard. Stops after `limit` seconds of sound in any case.
inline TRendering RenderOffline(const QString& midiPath, const QString& soundFont,
                                double tail = 2.0, double limit = 20.0) {
    SilenceSoundLibraries();
    TRendering r;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", TRendering::SampleRate);
    fluid_settings_setnum(settings, "synth.gain", TFluidSynthPlayer::Gain);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    if (fluid_synth_sfload(synth, QFile::encodeName(soundFont).constData(), 1) != FLUID_FAILED) {
        player = new_fluid_player(synth);
        fluid_player_add(player, QFile::encodeName(midiPath).constData());
        fluid_player_play(player);
    }
    constexpr int Block = 64;
    float left[Block], right[Block];
    const auto frameLimit = static_cast<size_t>(limit * TRendering::SampleRate);
    size_t tailLeft = static_cast<size_t>(tail * TRendering::SampleRate);
    while (r.Level.size() < frameLimit && tailLeft > 0) {
        fluid_synth_write_float(synth, Block, left, 0, 1, right, 0, 1);
        for (int i = 0; i < Block; ++i)
            r.Level.push_back(std::max(std::fabs(left[i]), std::fabs(right[i])));
        if (!player || fluid_player_get_status(player) != FLUID_PLAYER_PLAYING)
            tailLeft -= std::min<size_t>(tailLeft, Block);
    }
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return r;
}

inline QString SystemSoundFont() {
    return FindSoundFont(DefaultSoundFonts());
}

// Listens on a player's output (its Tap, on the audio thread) and lets the test wait until
// it has heard enough. Must outlive the player it listens to.
class TOutputListener {
public:
    std::function<void(const float*, const float*, int)> Tap() {
        return [this](const float* left, const float* right, int frames) {
            {
                std::lock_guard lock(Lock);
                ++Blocks;
                for (int i = 0; i < frames; ++i) {
                    const float v = std::max(std::fabs(left[i]), std::fabs(right[i]));
                    Peak = std::max(Peak, v);
                    QuietRun = v < QuietFloor ? QuietRun + 1 : 0;
                }
                Frames += frames;
            }
            Heard.notify_all();
        };
    }

    // Forgets what was heard so far.
    void Restart() {
        std::lock_guard lock(Lock);
        Peak = 0;
        Frames = 0;
        QuietRun = 0;
    }

    // Waits until the condition holds over (peak, frames, quiet run since the last restart).
    // The time limit only keeps a broken player from hanging the test run; the output is a
    // null device that plays far faster than real time.
    bool WaitUntil(const std::function<bool(float peak, long frames, long quietRun)>& done) {
        std::unique_lock lock(Lock);
        return Heard.wait_for(lock, std::chrono::seconds(60),
                              [&] { return done(Peak, Frames, QuietRun); });
    }

    long BlocksSoFar() {
        std::lock_guard lock(Lock);
        return Blocks;
    }

    static constexpr float QuietFloor = 1e-4f;

private:
    std::mutex Lock;
    std::condition_variable Heard;
    float Peak = 0;
    long Frames = 0;
    long QuietRun = 0;
    long Blocks = 0;
};
