// SPDX-License-Identifier: GPL-3.0-or-later
// A sound module of the tests: its player writes down every cue it is handed, for the test
// that loaded it to read through the module's second entry.
#include "sound/SoundModule.h"

#include <QStringList>

#include <mutex>

namespace {

std::mutex Lock;
QStringList Heard;

class TRecordingPlayer : public ISoundPlayer {
public:
    void Play(const QString& path) override {
        std::lock_guard lock(Lock);
        Heard.append(path);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) ISoundPlayer* kavorn_make_sound_player_1() {
    return new TRecordingPlayer();
}

// The cues handed to every player of this module so far, and forgets them.
extern "C" __attribute__((visibility("default"))) void kavorn_take_heard_cues(QStringList* out) {
    std::lock_guard lock(Lock);
    *out = Heard;
    Heard.clear();
}
