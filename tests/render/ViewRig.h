// SPDX-License-Identifier: GPL-3.0-or-later
// A pit renderer and the pit view that shows its picture, laid out together.
#pragma once

#include "RenderTestSupport.h"
#include "render/SpielFlaeche.h"

struct TViewRig : TPitRig<> {
    TSpielFlaeche View;

    TViewRig(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t w, int32_t h,
             bool gradient = false)
        : TPitRig(breite, hoehe, tiefe, w, h, gradient) {
        View.Projektion = &Projektion;
        Layout(QRect(0, 0, w, h));
        Render();
    }
    // The view takes the place and tells the projection; the picture follows at the next render.
    void Layout(const QRect& rect) {
        View.Layout(rect);
        Size = View.DeviceSize();
    }
    void Render() { Pit.Render(Size, View.devicePixelRatioF()); }
    void Present() { View.Present(Pit.Picture); }
    bool ShowsPicture() const { return View.Shows(Pit.Picture); }
};
