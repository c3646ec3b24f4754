// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's entry: the FluidSynth player, as the game plays through it.
#include "sound/FluidSynthPlayer.h"
#include "sound/SoundModule.h"

#include <type_traits>

// Named as SoundModuleEntry says.
extern "C" __attribute__((visibility("default"))) ISoundPlayer* kavorn_make_sound_player_1() {
    return new TFluidSynthPlayer();
}

static_assert(std::is_same_v<decltype(&kavorn_make_sound_player_1), TMakeSoundPlayer>);
