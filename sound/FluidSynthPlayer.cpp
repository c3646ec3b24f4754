// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/FluidSynthPlayer.h"

#include "sound/CuePrograms.h"
#include "sound/SoundLog.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <dlfcn.h>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace {

// FluidSynth's messages go to the sound's log, which is quiet unless switched on.
void FluidLog(int, const char* message, void*) {
    qCDebug(lcSound, "FluidSynth: %s", message);
}
void DiscardAlsaError(const char*, int, const char*, int, const char*, ...) {}
void DiscardJackMessage(const char*) {}
void DiscardGLibMessage(const char*, int, const char*, void*) {}

// A function of a library that is loaded already, or null.
template <typename F> F LoadedFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

std::vector<QString> DefaultSoundFonts() {
    return {
        // Debian and Ubuntu: the alternative that points at the installed General MIDI set
        // (TimGM6mb, FluidR3 or MuseScore's), and its compressed variant.
        QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3"),
        // Fedora and Arch: the link to the system's default soundfont.
        QStringLiteral("/usr/share/soundfonts/default.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
    };
}

QString FindSoundFont(const std::vector<QString>& candidates) {
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isReadable()) {
            qCInfo(lcSound) << "soundfont" << candidate;
            return candidate;
        }
        qCDebug(lcSound) << "no readable soundfont at" << candidate;
    }
    qCWarning(lcSound) << "no soundfont found: the game is silent";
    return {};
}

void SilenceSoundLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = 0; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, FluidLog, nullptr);
        // ALSA and JACK come in with FluidSynth. Their hooks are looked up, not linked: where
        // a library is absent there is nothing of it to silence.
        using TAlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = LoadedFunction<int (*)(TAlsaHandler)>("snd_lib_error_set_handler"))
            set(DiscardAlsaError);
        using TJackHandler = void (*)(const char*);
        if (auto set = LoadedFunction<void (*)(TJackHandler)>("jack_set_error_function"))
            set(DiscardJackMessage);
        if (auto set = LoadedFunction<void (*)(TJackHandler)>("jack_set_info_function"))
            set(DiscardJackMessage);
        // libinstpatch, FluidSynth's loader of DLS soundfonts, complains about a file it cannot
        // read through GLib's log, under no log domain.
        using TGLibHandler = void (*)(const char*, int, const char*, void*);
        if (auto set = LoadedFunction<unsigned (*)(const char*, int, TGLibHandler, void*)>(
                "g_log_set_handler"))
            set(nullptr, ~0, DiscardGLibMessage, nullptr); // every level, fatal ones too
    });
}

fluid_audio_driver_t* OpenFirstAudioDriver(fluid_settings_t* settings,
                                           const std::vector<std::string>& drivers,
                                           fluid_audio_func_t render, void* data) {
    for (const std::string& driver : drivers) {
        if (fluid_settings_setstr(settings, "audio.driver", driver.c_str()) != FLUID_OK) continue;
        if (fluid_audio_driver_t* output = new_fluid_audio_driver2(settings, render, data))
            return output;
    }
    return nullptr;
}

struct TSoundEngine {
    using TState = TFluidSynthPlayer::TState;

    explicit TSoundEngine(TFluidSynthSetup setup) : Setup(std::move(setup)) {}

    const TFluidSynthSetup Setup;

    // Between the window thread and the worker; guarded by Lock.
    mutable std::mutex Lock;
    mutable std::condition_variable Changed;
    TState State = TState::Starting;
    bool Stopping = false;
    bool Busy = false;              // the worker has taken a cue and not yet started it
    std::optional<QString> Pending; // the newest cue asked for, not yet taken
    int Started = 0;
    int Dropped = 0;
    int Checks = 0;
    int Released = 0;
    std::string DriverName;
    QString SoundFontPath;

    // The worker's own. The audio thread reads Synth, and calls Setup.Tap, under RenderLock.
    std::mutex RenderLock;
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_player_t* MidiPlayer = nullptr;
    fluid_audio_driver_t* Output = nullptr;
    QString LoadedFont;
    bool Holding = false; // a cue's instruments are selected on its channels

    void Run();
    bool ReleaseWhenQuiet();
    bool Start();
    bool StartCue(const QString& path);
    void CutOff();
    void TearDown();
    static int Render(void* data, int frames, int nfx, float* fx[], int nout, float* out[]);
};

void TSoundEngine::Run() {
    const bool ready = Start();
    if (!ready) TearDown();
    std::string driver;
    if (ready) {
        char name[64] = {};
        fluid_settings_copystr(Settings, "audio.driver", name, sizeof name);
        driver = name;
    }
    {
        std::lock_guard lock(Lock);
        State = ready ? TState::Ready : TState::Silent;
        DriverName = driver;
        SoundFontPath = ready ? LoadedFont : QString();
        // From now on a silent player drops cues as they come (see Play).
        if (!ready && Pending) {
            Pending.reset();
            ++Dropped;
        }
    }
    Changed.notify_all();
    if (!ready) return;

    for (;;) {
        QString path;
        {
            std::unique_lock lock(Lock);
            const auto woken = [this] { return Stopping || Pending; };
            // While a cue's instruments are held, the worker looks now and then whether the
            // cue has died away.
            if (!Holding) {
                Changed.wait(lock, woken);
            } else if (!Changed.wait_for(lock, Setup.QuietCheck, woken)) {
                lock.unlock();
                const bool released = ReleaseWhenQuiet();
#if defined(__GLIBC__)
                // The samples were many small blocks of the heap: hand the pages back.
                if (released) malloc_trim(0);
#endif
                lock.lock();
                ++Checks;
                if (released) ++Released;
                lock.unlock();
                Changed.notify_all();
                continue;
            }
            if (Stopping) break;
            path = std::move(*Pending);
            Pending.reset();
            Busy = true;
        }
        const bool started = StartCue(path);
        {
            std::lock_guard lock(Lock);
            Busy = false;
            ++(started ? Started : Dropped);
        }
        Changed.notify_all();
    }
    TearDown();
}

// Soundfont, synthesizer, audio output. False at the first thing that is missing.
bool TSoundEngine::Start() {
    const QString font = FindSoundFont(Setup.SoundFonts);
    if (font.isEmpty()) return false;
    Settings = new_fluid_settings();
    if (!Settings) {
        qCWarning(lcSound) << "FluidSynth made no settings";
        return false;
    }
    fluid_settings_setnum(Settings, "synth.gain", TFluidSynthPlayer::Gain);
    // CutOff resets the synthesizer at the swap; the MIDI player's own reset, when it loads
    // the file on the audio thread, would come too late and let the last cue ring on.
    fluid_settings_setint(Settings, "player.reset-synth", 0);
    fluid_settings_setstr(Settings, "audio.pulseaudio.media-role", "game");
    // Only the samples of the instruments a channel has selected are read into memory, and
    // they go again when no channel uses them: the cues play a handful of instruments, and a
    // General MIDI soundfont may hold well over a hundred megabytes of samples.
    fluid_settings_setint(Settings, "synth.dynamic-sample-loading", 1);
    // A cue sounds a few notes at once; FluidSynth's 256 voices would only take memory.
    fluid_settings_setint(Settings, "synth.polyphony", TFluidSynthPlayer::Polyphony);
    for (const auto& [name, value] : Setup.TextSettings)
        fluid_settings_setstr(Settings, name.c_str(), value.c_str());
    Synth = new_fluid_synth(Settings);
    if (!Synth) {
        qCWarning(lcSound) << "FluidSynth made no synthesizer";
        return false;
    }
    // The output before the soundfont: without a device the soundfont is not worth loading.
    Output = Setup.OpenOutput ? Setup.OpenOutput(Settings, Render, this)
                              : OpenFirstAudioDriver(Settings, Setup.Drivers, Render, this);
    if (!Output) {
        qCWarning(lcSound) << "no audio output opened: the game is silent";
        return false;
    }
    std::lock_guard render(RenderLock);
    // No channel gets an instrument yet (FluidSynth would give every one the piano and the
    // percussion channel the drum kit, and read their samples): each cue chooses its own.
    if (fluid_synth_sfload(Synth, QFile::encodeName(font).constData(), 0) == FLUID_FAILED) {
        qCWarning(lcSound) << "soundfont" << font << "not loaded";
        return false;
    }
    LoadedFont = font;
    return true;
}

bool TSoundEngine::StartCue(const QString& path) {
    // Read away from the audio thread; only a regular file (a pipe would never end).
    const std::optional<std::string> bytes =
        ReadCueFile(std::filesystem::path(QFile::encodeName(path).toStdString()));

    std::lock_guard render(RenderLock);
    // Like the media player it stands in for, the next cue closes the last one even when the
    // next one then fails to open.
    CutOff();
    if (!bytes) {
        qCWarning(lcSound) << "cue" << path << "not played: no regular MIDI file of at most"
                           << LargestCue << "bytes";
        return false;
    }
    // The cue's instruments are read here, on the worker, not by the MIDI player on the audio
    // thread when the cue chooses them; channels the cue does not play give theirs back.
    const std::array<int, 16> programs = CuePrograms(*bytes);
    for (int channel = 0; channel < 16; ++channel) {
        if (programs[channel] >= 0)
            fluid_synth_program_change(Synth, channel, programs[channel]);
        else
            fluid_synth_unset_program(Synth, channel);
    }
    Holding = true;
    MidiPlayer = new_fluid_player(Synth);
    if (!MidiPlayer) return false;
    if (fluid_player_add_mem(MidiPlayer, bytes->data(), bytes->size()) == FLUID_OK &&
        fluid_player_play(MidiPlayer) == FLUID_OK)
        return true;
    delete_fluid_player(MidiPlayer);
    MidiPlayer = nullptr;
    return false;
}

// Once the cue's MIDI player has come to its end and no voice sounds any more, not even in
// its release, the channels give their instruments back, and dynamic sample loading frees
// the samples read for them. With no voice left nothing renders from those samples, so they
// go safely; until then they stay.
bool TSoundEngine::ReleaseWhenQuiet() {
    std::lock_guard render(RenderLock);
    if (MidiPlayer && fluid_player_get_status(MidiPlayer) == FLUID_PLAYER_PLAYING) return false;
    if (fluid_synth_get_active_voice_count(Synth) > 0) return false;
    if (MidiPlayer) delete_fluid_player(MidiPlayer);
    MidiPlayer = nullptr;
    for (int channel = 0; channel < 16; ++channel) fluid_synth_unset_program(Synth, channel);
    Holding = false;
    return true;
}

// Under RenderLock: the MIDI player goes, the channels' controllers return to their defaults
// for the next cue, and every voice stops at once. In this order: a reset after the stop would
// hand the voices their release again, and the cut-off cue would ring on for a moment. The
// channels keep their instruments (a full MIDI reset would load the piano onto every channel):
// StartCue chooses the next cue's.
void TSoundEngine::CutOff() {
    if (MidiPlayer) delete_fluid_player(MidiPlayer);
    MidiPlayer = nullptr;
    constexpr int ResetAllControllers = 121, Volume = 7, Pan = 10;
    for (int channel = 0; channel < 16; ++channel) {
        fluid_synth_cc(Synth, channel, ResetAllControllers, 0);
        fluid_synth_cc(Synth, channel, Volume, 100);
        fluid_synth_cc(Synth, channel, Pan, 64);
        fluid_synth_pitch_bend(Synth, channel, 8192);
    }
    fluid_synth_all_sounds_off(Synth, -1);
}

// The output first: deleting it stops and joins its thread, so nothing renders any more when
// the MIDI player, the synthesizer and the settings follow.
void TSoundEngine::TearDown() {
    if (Output) delete_fluid_audio_driver(Output);
    Output = nullptr;
    if (MidiPlayer) delete_fluid_player(MidiPlayer);
    MidiPlayer = nullptr;
    if (Synth) delete_fluid_synth(Synth);
    Synth = nullptr;
    if (Settings) delete_fluid_settings(Settings);
    Settings = nullptr;
}

// On the audio thread, for every block.
int TSoundEngine::Render(void* data, int frames, int nfx, float* fx[], int nout, float* out[]) {
    auto* engine = static_cast<TSoundEngine*>(data);
    // FluidSynth mixes into the buffers it is given: they start silent.
    for (int i = 0; i < nout; ++i) std::fill_n(out[i], frames, 0.0f);
    for (int i = 0; i < nfx; ++i) std::fill_n(fx[i], frames, 0.0f);
    std::lock_guard render(engine->RenderLock);
    const int result = fluid_synth_process(engine->Synth, frames, nfx, fx, nout, out);
    if (engine->Setup.Tap && nout >= 2) engine->Setup.Tap(out[0], out[1], frames);
    return result;
}

TFluidSynthPlayer::TFluidSynthPlayer(TFluidSynthSetup setup)
    : Engine(std::make_unique<TSoundEngine>(std::move(setup))) {
    SilenceSoundLibraries();
    try {
        Worker = std::thread([engine = Engine.get()] { engine->Run(); });
    } catch (const std::system_error&) {
        Engine->State = TState::Silent; // no thread to start with: no sound
    }
}

TFluidSynthPlayer::~TFluidSynthPlayer() {
    {
        std::lock_guard lock(Engine->Lock);
        Engine->Stopping = true;
    }
    Engine->Changed.notify_all();
    if (Worker.joinable()) Worker.join();
}

void TFluidSynthPlayer::Play(const QString& path) {
    // Resolved now: the cue is the file that lay in the working folder when it was asked for.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    {
        std::lock_guard lock(Engine->Lock);
        if (Engine->State == TState::Silent) {
            ++Engine->Dropped;
            return;
        }
        // A cue the worker has not taken yet is overtaken by the newer one.
        if (Engine->Pending) ++Engine->Dropped;
        Engine->Pending = absolute;
    }
    Engine->Changed.notify_all();
}

TFluidSynthPlayer::TState TFluidSynthPlayer::State() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->State;
}

void TFluidSynthPlayer::WaitIdle() const {
    std::unique_lock lock(Engine->Lock);
    Engine->Changed.wait(lock, [this] {
        return Engine->State != TState::Starting && !Engine->Pending && !Engine->Busy;
    });
}

int TFluidSynthPlayer::CuesStarted() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->Started;
}

int TFluidSynthPlayer::CuesDropped() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->Dropped;
}

int TFluidSynthPlayer::QuietChecks() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->Checks;
}

int TFluidSynthPlayer::InstrumentsReleased() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->Released;
}

std::string TFluidSynthPlayer::Driver() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->DriverName;
}

QString TFluidSynthPlayer::SoundFont() const {
    std::lock_guard lock(Engine->Lock);
    return Engine->SoundFontPath;
}
