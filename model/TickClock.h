// SPDX-License-Identifier: GPL-3.0-or-later
// The millisecond tick count the game cycle reads; replaceable so tests set the time.
#pragma once

#include <cstdint>

class TTickClock {
public:
    virtual ~TTickClock() = default;
    // Milliseconds since some fixed moment, wrapping at 2^32 like the system tick count.
    virtual uint32_t GetTickCount() = 0;
};

// The real clock: a monotonic clock in milliseconds.
class TSystemTickClock : public TTickClock {
public:
    uint32_t GetTickCount() override;
};

// A clock that moves only when told to.
class TManualTickClock : public TTickClock {
public:
    explicit TManualTickClock(uint32_t start = 0) : Now(start) {}
    uint32_t GetTickCount() override { return Now; }
    void Advance(uint32_t ms) { Now += ms; }
    uint32_t Now;
};

// Milliseconds from start to now, correct across the wrap of the tick count.
inline uint32_t TicksSince(uint32_t start, uint32_t now) {
    return now - start;
}
