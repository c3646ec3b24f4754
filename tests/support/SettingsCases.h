// SPDX-License-Identifier: GPL-3.0-or-later
// Game settings for the tests of the settings files and the seeds of their fuzz targets: a set
// that differs from every default, and a line that shows all of a set.
#pragma once

#include "model/GameSettings.h"

#include <sstream>
#include <string>

// Settings that differ from every default, to see that a value was really read.
inline TGameSettings Unusual() {
    TGameSettings s;
    s.Breite = 3;
    s.Hoehe = 7;
    s.Tiefe = 18;
    s.StartLevel = 0;
    s.BlockSet = 1;
    s.Schwierigkeit = 15;
    s.Szenario = 5;
    s.Wertung = false;
    s.Ton = false;
    s.FehlerAnzeige = true;
    s.Vorschau = true;
    s.Animation = false;
    return s;
}

// All settings on one line, so that a failed comparison shows every field.
inline std::string Describe(const TGameSettings& s) {
    std::ostringstream out;
    out << "Breite " << s.Breite << " Hoehe " << s.Hoehe << " Tiefe " << s.Tiefe << " Level "
        << s.StartLevel << " BlockSet " << s.BlockSet << " Schwierigkeit " << s.Schwierigkeit
        << " Szenario " << s.Szenario << " Wertung " << s.Wertung << " Ton " << s.Ton
        << " FehlerAnzeige " << s.FehlerAnzeige << " Vorschau " << s.Vorschau << " Animation "
        << s.Animation;
    return out.str();
}
