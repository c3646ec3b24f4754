// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the help area beside the pit: the next-piece preview, the error display's
// grid and its cells. Pure drawing onto a canvas, so every pixel can be checked without a window.
#pragma once

#include "model/PieceShape.h"
#include "model/PitGrid.h"
#include "render/Canvas.h"

#include <QPoint>

#include <cstdint>
#include <span>

namespace SideDisplay {

// Where the preview puts the next piece: position (2, 1, Z) of the pit, the rule's pixel
// offset (+1, -1), and an extra shift in pixels. A piece that lies inside the opening at
// (2, 1, 1) keeps Z = 1 and no shift; only one that would run out of it (in narrow pits) is
// moved, just far enough to be seen whole.
struct TPreviewPlacement {
    int32_t Z = 1;
    int32_t ShiftX = 0;
    int32_t ShiftY = 0;
    friend bool operator==(const TPreviewPlacement&, const TPreviewPlacement&) = default;
};

// The whole area black (brush and pen black): the empty help area.
void ClearArea(TCanvas& canvas);

// The pixel of one wireframe vertex of the preview on an area of pw x ph pixels.
QPoint PreviewPixel(const TPunkt3D& vertex, const TPreviewPlacement& placement, int32_t breite,
                    int32_t hoehe, int32_t pw, int32_t ph);

// The exact rule when the piece lies inside the opening; otherwise deeper in the pit
// (smaller) only while it is larger than the area, then shifted in pixels only as far as its
// overhang, so that every pixel of it lies inside the area.
TPreviewPlacement PlacePreview(const TPieceShape& shape, int32_t breite, int32_t hoehe, int32_t pw,
                               int32_t ph);

// The area black, then the piece's edges in white as it would look at (2, 1, 1) of a pit of
// breite x hoehe whose opening fills the area (moved where PlacePreview says).
void DrawPreview(TCanvas& canvas, const TPieceShape& shape, int32_t breite, int32_t hoehe);

// A red frame on black with breite columns and hoehe rows of grid lines: one grid cell per
// column of the pit seen from above, row 1 at the bottom.
void DrawErrorGrid(TCanvas& canvas, int32_t breite, int32_t hoehe);

// Walks column (x, y) down from the opening: the first empty layer under the topmost run of
// cubes, or tiefe + 1 when the column is empty or that run reaches the floor.
int32_t HoleLayer(const TPitGrid& pit, int32_t x, int32_t y, int32_t tiefe);

// One filled block per grid cell: black, or the depth colour of the column's covered hole
// (depthColours indexed 1..18 from the floor). Assumes the grid has been drawn.
void DrawErrorCells(TCanvas& canvas, const TPitGrid& pit, int32_t breite, int32_t hoehe,
                    int32_t tiefe, std::span<const uint32_t> depthColours);

} // namespace SideDisplay
