// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundModule.h"
#include "sound/SoundLog.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <system_error>

std::vector<QString> DefaultSoundModules(const QString& programDir) {
    const QDir dir(programDir);
    return {
        dir.filePath(QStringLiteral(KAVORN_SOUND_MODULE_NAME)),
        QDir::cleanPath(dir.filePath(
            QStringLiteral("../" KAVORN_SOUND_MODULE_DIR "/" KAVORN_SOUND_MODULE_NAME))),
    };
}

TSoundModulePlayer::TSoundModulePlayer(std::vector<QString> candidates)
    : Candidates(std::move(candidates)) {}

TSoundModulePlayer::~TSoundModulePlayer() {
    if (Loader.joinable()) Loader.join();
    // The module's code is still mapped: a QLibrary never unloads when it goes.
    Player.reset();
}

void TSoundModulePlayer::Load() {
    {
        std::lock_guard lock(Lock);
        if (Current != TState::Waiting) return;
        Current = TState::Loading;
    }
    try {
        Loader = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        qCWarning(lcSound) << "no thread to load the sound module on:" << e.what();
        std::lock_guard lock(Lock);
        Current = TState::Silent; // no thread to load with: no sound
        Pending.reset();
    }
    Changed.notify_all();
}

// On the loading thread: the first module that loads and has the entry makes the player.
void TSoundModulePlayer::Run() {
    std::unique_ptr<ISoundPlayer> player;
    QString loaded;
    for (const QString& candidate : Candidates) {
        if (!QFileInfo(candidate).isFile()) {
            qCDebug(lcSound) << "no sound module at" << candidate;
            continue;
        }
        QLibrary library(candidate);
        // Global, like a library the program links: the player finds the audio libraries
        // that came in with FluidSynth by name, to keep them off the terminal.
        library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
        auto make = reinterpret_cast<TMakeSoundPlayer>(library.resolve(SoundModuleEntry));
        if (!make) {
            qCWarning(lcSound) << "sound module" << candidate
                               << "not loaded:" << library.errorString();
            library.unload(); // nothing of it is in use
            continue;
        }
        player.reset(make());
        if (player) {
            loaded = candidate;
            break;
        }
        qCWarning(lcSound) << "sound module" << candidate << "made no player";
    }
    if (player)
        qCInfo(lcSound) << "sound module" << loaded << "loaded";
    else
        qCWarning(lcSound) << "no sound module loaded: the game is silent";
    {
        std::lock_guard lock(Lock);
        Player = std::move(player);
        Loaded = loaded;
        Current = Player ? TState::Ready : TState::Silent;
        if (Player && Pending) Player->Play(*Pending);
        Pending.reset();
    }
    Changed.notify_all();
}

void TSoundModulePlayer::Play(const QString& path) {
    // Resolved now: the cue is the file that lay in the working folder when it was asked for.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    std::lock_guard lock(Lock);
    switch (Current) {
    case TState::Ready: Player->Play(absolute); break;
    case TState::Silent: break;
    case TState::Waiting:
    case TState::Loading: Pending = absolute; break;
    }
}

TSoundModulePlayer::TState TSoundModulePlayer::State() const {
    std::lock_guard lock(Lock);
    return Current;
}

void TSoundModulePlayer::WaitLoaded() const {
    std::unique_lock lock(Lock);
    Changed.wait(lock, [this] { return Current != TState::Loading; });
}

QString TSoundModulePlayer::Module() const {
    std::lock_guard lock(Lock);
    return Loaded;
}
