// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/KeyTranslation.h"

#include "model/KeyCommands.h"

#include <QKeyEvent>

uint16_t VirtualKeyCode(int qtKey, bool keypad) {
    if (keypad) {
        // The number pad's own keys; with Num Lock off its digits are the arrows and the other
        // keys of the cursor block, and are known as those, as on Windows.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<uint16_t>(VK::Numpad0 + (qtKey - Qt::Key_0));
        switch (qtKey) {
        case Qt::Key_Asterisk: return VK::Multiply;
        case Qt::Key_Plus: return VK::Add;
        case Qt::Key_Minus: return VK::Subtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK::Decimal;
        case Qt::Key_Slash: return VK::Divide;
        default: break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint16_t>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<uint16_t>(VK::F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return VK::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK::Return;
    case Qt::Key_Shift: return VK::Shift;
    case Qt::Key_Control: return VK::Control;
    case Qt::Key_Alt: return VK::Menu;
    case Qt::Key_Pause: return VK::Pause;
    case Qt::Key_CapsLock: return VK::Capital;
    case Qt::Key_Escape: return VK::Escape;
    case Qt::Key_Space: return VK::Space;
    case Qt::Key_PageUp: return VK::Prior;
    case Qt::Key_PageDown: return VK::Next;
    case Qt::Key_End: return VK::End;
    case Qt::Key_Home: return VK::Home;
    case Qt::Key_Left: return VK::Left;
    case Qt::Key_Up: return VK::Up;
    case Qt::Key_Right: return VK::Right;
    case Qt::Key_Down: return VK::Down;
    case Qt::Key_Insert: return VK::Insert;
    case Qt::Key_Delete: return VK::Delete;
    case Qt::Key_Clear: return VK::Clear;
    case Qt::Key_Menu: return VK::Apps;
    default: break;
    }
    // The dead keys, a block of their own in the toolkit's numbering.
    if (qtKey >= Qt::Key_Dead_Grave && qtKey <= Qt::Key_Dead_Longsolidusoverlay) return VK::DeadKey;
    // A key that types a symbol or a letter outside A to Z is known by that character.
    if (qtKey > Qt::Key_Space && qtKey <= 0xFFFF - VK::SymbolKey && qtKey != 0x7F)
        return static_cast<uint16_t>(VK::SymbolKey + qtKey);
    return 0;
}

TTranslatedKey TranslateKey(const QKeyEvent& event) {
    TTranslatedKey key;
    key.Code = VirtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool altOnly = mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier);
    if (altOnly) return key;
    key.Chars = event.text();
    // Some platforms leave the text of Ctrl+letter empty; Windows types the control character.
    if (key.Chars.isEmpty() && mods.testFlag(Qt::ControlModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        key.Chars = QChar(static_cast<char16_t>(event.key() - Qt::Key_A + 1));
    // Enter types a carriage return also where the platform leaves the text empty.
    if (key.Chars.isEmpty() && key.Code == VK::Return) key.Chars = QStringLiteral("\r");
    return key;
}

bool PressesKey(const QKeyEvent& event, uint16_t code) {
    const TTranslatedKey key = TranslateKey(event);
    if (ActsByCharacter(code)) return key.Chars == QChar(char16_t(SmallLetterOf(code)));
    return key.Code == code;
}
