// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the sound cues through FluidSynth and a General MIDI soundfont, in the background.
//
// The window thread never waits for sound: the constructor starts a worker thread that loads
// the soundfont and opens the audio output, and Play only hands the file name to that worker.
// Without a soundfont or an audio device the worker drops every cue: no message, no output.
//
// Threads and locks. Three threads meet here:
//  - the window thread calls Play and the queries; it takes only Lock, and only briefly;
//  - the worker owns every FluidSynth object; it creates them, swaps the MIDI player for each
//    cue and tears them down (audio output, MIDI player, synthesizer, settings, in that order);
//  - the audio output's thread renders block after block, each under RenderLock.
// The worker changes the synthesizer or the MIDI player only while it holds RenderLock, so a
// MIDI player is never created or deleted while a block renders (FluidSynth's rule). No thread
// ever holds Lock and RenderLock together, so the two cannot deadlock.
#pragma once

#include "sound/Sound.h"

#include <fluidsynth.h>

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Soundfonts where Debian and other systems put a General MIDI set, in order of preference.
std::vector<QString> DefaultSoundFonts();

// The first candidate that is a readable file, or an empty string.
QString FindSoundFont(const std::vector<QString>& candidates);

// Keeps FluidSynth and the audio libraries below it off the terminal: FluidSynth's log at
// every level, ALSA's error messages and JACK's messages all go nowhere. Process-wide, done
// once; the player calls it, and so may anything else that uses FluidSynth.
void SilenceSoundLibraries();

// Opens the first of FluidSynth's audio drivers that works, rendering through render(data).
// Null when none opens (no sound device); it fails quickly and quietly.
fluid_audio_driver_t* OpenFirstAudioDriver(fluid_settings_t* settings,
                                           const std::vector<std::string>& drivers,
                                           fluid_audio_func_t render, void* data);

// What the player is made of; tests replace parts.
struct TFluidSynthSetup {
    // Soundfont files in order of preference; the first that exists is loaded.
    std::vector<QString> SoundFonts = DefaultSoundFonts();
    // FluidSynth's audio drivers, tried in order. ALSA's default device reaches the desktop's
    // sound server (PipeWire or PulseAudio) or the card; PulseAudio directly is the fallback.
    // JACK is left out on purpose: it serves studio set-ups, and a desktop without a running
    // JACK server would only add a failed attempt.
    std::vector<std::string> Drivers = {"alsa", "pulseaudio"};
    // FluidSynth's string settings, set before anything opens: {"audio.alsa.device", "null"}
    // plays into nothing, as fast as the synthesizer renders.
    std::vector<std::pair<std::string, std::string>> TextSettings;
    // Opens the audio output; empty: OpenFirstAudioDriver over Drivers.
    std::function<fluid_audio_driver_t*(fluid_settings_t*, fluid_audio_func_t, void*)> OpenOutput;
    // Hears every block the output plays, on the audio thread, under RenderLock.
    std::function<void(const float* left, const float* right, int frames)> Tap;
    // How often the worker looks whether the last cue has died away, to give its instruments
    // (and their samples) back.
    std::chrono::milliseconds QuietCheck{500};
};

struct TSoundEngine;

class TFluidSynthPlayer : public ISoundPlayer {
public:
    enum class TState { Starting, Ready, Silent };
    // The synthesizer's gain: FluidSynth's default (0.2) leaves the cues faint beside other
    // programs.
    static constexpr double Gain = 0.5;
    // Voices at once: the fullest cue sounds six notes, each of a few voices.
    static constexpr int Polyphony = 64;

    explicit TFluidSynthPlayer(TFluidSynthSetup setup = {});
    // Stops the cue that plays and waits for the worker to tear FluidSynth down.
    ~TFluidSynthPlayer() override;
    TFluidSynthPlayer(const TFluidSynthPlayer&) = delete;
    TFluidSynthPlayer& operator=(const TFluidSynthPlayer&) = delete;

    // Queues the file and returns at once; the newest cue cuts off the one still playing.
    // A cue asked for during start-up plays once the output is open.
    void Play(const QString& path) override;

    // ---- what the worker has done, for tests and measurements ----
    TState State() const;
    // Waits until start-up is over and every cue asked for has been started or dropped.
    void WaitIdle() const;
    int CuesStarted() const; // handed to FluidSynth (a broken file then plays nothing)
    int CuesDropped() const; // not played: no output, or an unreadable file
    // Looks the worker made whether the last cue had died away, and how many of them found
    // it silent and gave the cue's instruments back.
    int QuietChecks() const;
    int InstrumentsReleased() const;
    std::string Driver() const; // the audio driver that opened, empty while none
    QString SoundFont() const;  // the soundfont loaded, empty while none

private:
    std::unique_ptr<TSoundEngine> Engine;
    std::thread Worker;
};
