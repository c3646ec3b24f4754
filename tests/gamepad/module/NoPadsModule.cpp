// SPDX-License-Identifier: GPL-3.0-or-later
// A pad module of the tests whose pads cannot be read, as where SDL does not start: its entry
// makes no source.
#include "gamepad/PadSource.h"

extern "C" __attribute__((visibility("default"))) IPadSource* kavorn_make_pad_source_1() {
    return nullptr;
}
