// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SideDisplay.h"

#include "render/Colour.h"
#include "render/Projektion.h"

#include <algorithm>
#include <climits>

namespace SideDisplay {

namespace {

// The preview stands at column 2, row 1 of the pit.
constexpr int32_t PreviewX = 2;
constexpr int32_t PreviewY = 1;
// Far enough for any piece to shrink below a pixel; the search never gets near it.
constexpr int32_t DeepestPreview = 1000;

struct TBox {
    int32_t Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
    void Add(QPoint p) {
        Left = std::min(Left, p.x());
        Right = std::max(Right, p.x());
        Top = std::min(Top, p.y());
        Bottom = std::max(Bottom, p.y());
    }
};

// The pixels every drawn edge starts or ends at, for a placement.
TBox EdgeBox(const TPieceShape& shape, const TPreviewPlacement& placement, int32_t breite,
             int32_t hoehe, int32_t pw, int32_t ph) {
    TBox box;
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i) {
        const TEdge& e = shape.Edges[i];
        box.Add(PreviewPixel(shape.Vertices[e.A], placement, breite, hoehe, pw, ph));
        box.Add(PreviewPixel(shape.Vertices[e.B], placement, breite, hoehe, pw, ph));
    }
    return box;
}

// The smallest shift that brings [low, high] into [0, size - 1], for a span that fits.
int32_t ShiftInto(int32_t low, int32_t high, int32_t size) {
    if (low < 0) return -low;
    if (high > size - 1) return size - 1 - high;
    return 0;
}

} // namespace

void ClearArea(TCanvas& canvas) {
    canvas.SetBrushColor(ColourBlack);
    canvas.SetPenColor(ColourBlack);
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
}

QPoint PreviewPixel(const TPunkt3D& vertex, const TPreviewPlacement& placement, int32_t breite,
                    int32_t hoehe, int32_t pw, int32_t ph) {
    const TPunkt3D p = AddPosition(vertex, PreviewX, PreviewY, placement.Z);
    const int32_t sy = TProjektion::ProjectY(p, ph, hoehe);
    const int32_t sx = TProjektion::ProjectX(p, pw, breite);
    return QPoint(sx + 1 + placement.ShiftX, sy - 1 + placement.ShiftY);
}

TPreviewPlacement PlacePreview(const TPieceShape& shape, int32_t breite, int32_t hoehe, int32_t pw,
                               int32_t ph) {
    TPreviewPlacement placement;
    if (shape.EdgeHigh < 0 || pw <= 0 || ph <= 0) return placement;
    TBox box = EdgeBox(shape, placement, breite, hoehe, pw, ph);
    // A piece whose lines all lie inside the area at (2, 1, 1), the pixel right and up
    // included, keeps the rule as it is. One that reaches the right or top wall there would
    // lose its outermost line one pixel outside; the shift below moves it back inside.
    if (box.Left >= 0 && box.Right <= pw - 1 && box.Top >= 0 && box.Bottom <= ph - 1)
        return placement;
    // Larger than the area: deeper layers show it smaller.
    while ((box.Right - box.Left + 1 > pw || box.Bottom - box.Top + 1 > ph) &&
           placement.Z < DeepestPreview) {
        ++placement.Z;
        box = EdgeBox(shape, placement, breite, hoehe, pw, ph);
    }
    placement.ShiftX = ShiftInto(box.Left, box.Right, pw);
    placement.ShiftY = ShiftInto(box.Top, box.Bottom, ph);
    return placement;
}

void DrawPreview(TCanvas& canvas, const TPieceShape& shape, int32_t breite, int32_t hoehe) {
    ClearArea(canvas);
    canvas.SetPenColor(ColourWhite);
    if (shape.EdgeHigh < 0 || breite <= 0 || hoehe <= 0) return;
    const int32_t pw = canvas.Width(), ph = canvas.Height();
    const TPreviewPlacement placement = PlacePreview(shape, breite, hoehe, pw, ph);
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i) {
        const TEdge& e = shape.Edges[i];
        const QPoint a = PreviewPixel(shape.Vertices[e.A], placement, breite, hoehe, pw, ph);
        canvas.MoveTo(a.x(), a.y());
        const QPoint b = PreviewPixel(shape.Vertices[e.B], placement, breite, hoehe, pw, ph);
        canvas.LineTo(b.x(), b.y());
    }
}

void DrawErrorGrid(TCanvas& canvas, int32_t breite, int32_t hoehe) {
    const int32_t pw = canvas.Width(), ph = canvas.Height();
    canvas.SetBrushColor(ColourBlack);
    canvas.SetPenColor(ColourRed);
    canvas.Rectangle(1, 1, pw, ph);
    if (breite <= 0 || hoehe <= 0) return;
    for (int32_t i = 1; i <= breite; ++i) {
        canvas.MoveTo(pw * i / breite, 2);
        canvas.LineTo(pw * i / breite, ph - 1);
    }
    for (int32_t i = 1; i <= hoehe; ++i) {
        canvas.MoveTo(2, ph * i / hoehe);
        canvas.LineTo(pw - 1, ph * i / hoehe);
    }
}

int32_t HoleLayer(const TPitGrid& pit, int32_t x, int32_t y, int32_t tiefe) {
    tiefe = std::min(tiefe, MaxTiefe);
    int32_t z = 1;
    while (z <= tiefe && !pit.Cells(x, y, z)) ++z;
    while (z <= tiefe && pit.Cells(x, y, z)) ++z;
    return z;
}

void DrawErrorCells(TCanvas& canvas, const TPitGrid& pit, int32_t breite, int32_t hoehe,
                    int32_t tiefe, std::span<const uint32_t> depthColours) {
    const int32_t pw = canvas.Width(), ph = canvas.Height();
    // The grid holds at most 7 x 7 x 18 cells; larger values can only come from a bad file.
    breite = std::min(breite, MaxBreite);
    hoehe = std::min(hoehe, MaxHoehe);
    tiefe = std::min(tiefe, MaxTiefe);
    for (int32_t x = 1; x <= breite; ++x) {
        for (int32_t y = 1; y <= hoehe; ++y) {
            const int32_t z = HoleLayer(pit, x, y, tiefe);
            const size_t entry = static_cast<size_t>(tiefe - z + 1);
            const uint32_t colour =
                z == tiefe + 1 || entry >= depthColours.size() ? ColourBlack : depthColours[entry];
            canvas.SetPenColor(colour);
            canvas.SetBrushColor(colour);
            canvas.Rectangle(pw * (x - 1) / breite + 2, ph * (hoehe - y) / hoehe + 2,
                             pw * x / breite - 1, ph * (hoehe - y + 1) / hoehe - 1);
        }
    }
}

} // namespace SideDisplay
