#include "model/KeyCommands.h"

#include "model/Punkt3D.h"

namespace {
TKeyCommand Move(int32_t dx, int32_t dy, int32_t dz) {
    return {TKeyAction::Move, true, dx, dy, dz, 0, 0};
}
TKeyCommand Turn(int32_t axis, long double angle) {
    return {TKeyAction::Turn, true, 0, 0, 0, axis, angle};
}
TKeyCommand Plain(TKeyAction action, bool onlyWhileRunning) {
    return {action, onlyWhileRunning, 0, 0, 0, 0, 0};
}
} // namespace

TKeyCommand CommandForKey(uint16_t vk) {
    switch (vk) {
    case VK::Return: return Move(0, 0, 1);
    case VK::Space: return Plain(TKeyAction::Drop, true);
    case VK::Left: return Move(-1, 0, 0);
    case VK::Up: return Move(0, 1, 0);
    case VK::Right: return Move(1, 0, 0);
    case VK::Down: return Move(0, -1, 0);
    case VK::F2: return Plain(TKeyAction::NewGame, false);
    case VK::F6: return Plain(TKeyAction::About, false);
    default: return {};
    }
}

TKeyCommand CommandForChar(char16_t ch) {
    switch (ch) {
    case u'a': return Turn(0, HalfPi);
    case u'q': return Turn(0, -HalfPi);
    case u's': return Turn(1, HalfPi);
    case u'w': return Turn(1, -HalfPi);
    case u'e': return Turn(2, HalfPi);
    case u'd': return Turn(2, -HalfPi);
    case u'p': return Plain(TKeyAction::Pause, false);
    default: return {};
    }
}
