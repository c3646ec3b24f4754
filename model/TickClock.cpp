// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TickClock.h"

#include <chrono>

// Truncating to 32 bits makes the count wrap, which TicksSince's unsigned subtraction allows for.
uint32_t TSystemTickClock::GetTickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
