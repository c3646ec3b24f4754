// SPDX-License-Identifier: GPL-3.0-or-later
// A shared module that loads but is no sound module: it has no entry that makes a player.
extern "C" __attribute__((visibility("default"))) int kavorn_something_else() {
    return 1;
}
