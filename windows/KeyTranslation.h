// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the toolkit's key events become the game's virtual-key codes and
// typed characters; everything after this works on codes, so tests can press keys by code.
#pragma once

#include <QString>

#include <cstdint>

class QKeyEvent;

struct TTranslatedKey {
    uint16_t Code = 0; // the virtual-key code, 0 when the key has none the game could know
    QString Chars;     // the characters the press types, in order; empty for none
};

// The code of a toolkit key (Qt::Key), on the number pad or not; 0 for keys without one.
uint16_t VirtualKeyCode(int qtKey, bool keypad = false);

// Whether a press is the key `code` as the game reads it: a letter by the small letter it types,
// any other key by its code.
bool PressesKey(const QKeyEvent& event, uint16_t code);

// Code and characters of a key press. Alt without Ctrl types nothing (it picks menu items);
// Ctrl with a letter types the control character, as on Windows.
TTranslatedKey TranslateKey(const QKeyEvent& event);
