// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PitRenderer.h"

#include "render/Colour.h"
#include "render/Gradient.h"

#include <algorithm>

TPitRenderer::TPitRenderer(const TPitGrid& pit) : pit_(pit) {}

void TPitRenderer::ShapeImage(QImage& image, TPictureMemory& memory, QSize size, qreal ratio) {
    memory.Shape(image, size);
    if (!image.isNull()) image.setDevicePixelRatio(ratio);
}

QSize TPitRenderer::FitSize(int32_t side) const {
    if (pit_.Hoehe > pit_.Breite)
        return QSize(TProjektion::RoundHalfEven(static_cast<long double>(side * pit_.Breite) /
                                                static_cast<long double>(pit_.Hoehe)),
                     side);
    return QSize(side, TProjektion::RoundHalfEven(static_cast<long double>(side * pit_.Hoehe) /
                                                  static_cast<long double>(pit_.Breite)));
}

void TPitRenderer::ProjectGrid(TGridProjection& grid) const {
    for (int32_t z = 0; z <= pit_.Tiefe; ++z) {
        for (int32_t x = 0; x <= pit_.Breite; ++x)
            grid.X[x][z] = Projektion->PosX(Punkt3D(x, 0, z));
        for (int32_t y = 0; y <= pit_.Hoehe; ++y) grid.Y[y][z] = Projektion->PosY(Punkt3D(0, y, z));
    }
}

void TPitRenderer::Render(QSize size, qreal ratio) {
    ShapeImage(Picture, pictureMemory_, size, ratio);
    if (!GradientOn()) {
        gradientGround_ = QImage();
        groundMemory_ = TPictureMemory(); // its memory goes with the gradient
    }
    if (Picture.isNull()) return;
    TCanvas canvas(Picture);
    TGridProjection grid;
    if (Projektion) {
        ProjectGrid(grid);
        ListCubes();
    } else {
        cubeOrder_.clear();
    }
    if (cubeOrder_.empty()) {
        // Nothing hides anything: the ground and the lines are painted as they lie, without a
        // mask, in half the time (BM_Render with fill 0).
        DrawGround(canvas);
        if (Projektion) DrawPitLines(canvas, grid);
        return;
    }
    // Nearest first: the cubes from the top layer down, the pit's lines, the ground.
    mask_.Reset(Picture.width(), Picture.height());
    canvas.SetMask(&mask_);
    for (auto cell = cubeOrder_.rbegin(); cell != cubeOrder_.rend(); ++cell)
        if (!CubeHidden(grid, cell->X, cell->Y, cell->Z))
            DrawCubeOn(canvas, grid, cell->X, cell->Y, cell->Z);
    DrawPitLines(canvas, grid);
    DrawGround(canvas);
}

void TPitRenderer::DrawGround(TCanvas& canvas) {
    if (!GradientOn()) {
        canvas.SetBrushColor(ColourBlack);
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
        return;
    }
    // The gradient depends only on the size: drawn once, copied afterwards.
    const QSize size(canvas.Width(), canvas.Height());
    if (gradientGround_.size() != size) {
        // A pit full but for a cube or so in each layer leaves little more than the view's
        // last row and column to the ground: those few pixels are worked out one by one.
        const TCoverMask* mask = canvas.Mask();
        if (mask && mask->FreeCount() * 16 <= int64_t{size.width()} * size.height()) {
            const TGradientPixels gradient(size.width(), size.height());
            canvas.DrawRows([&gradient](int64_t y, int64_t x0, int64_t x1, QRgb* out) {
                gradient.Row(static_cast<int32_t>(y), static_cast<int32_t>(x0),
                             static_cast<int32_t>(x1), out);
            });
            return;
        }
        ShapeImage(gradientGround_, groundMemory_, size, 1.0);
        DrawGradient(gradientGround_);
    }
    canvas.Draw(0, 0, gradientGround_);
}

void TPitRenderer::DrawPitLines(TCanvas& canvas, const TGridProjection& grid) {
    canvas.SetPenColor(ColourRed);
    canvas.SetBrushClear();
    // The outline of every layer's top; the floor's outline comes with the floor lines.
    for (int32_t z = 0; z < pit_.Tiefe; ++z)
        canvas.Rectangle(grid.X[0][z], grid.Y[0][z], grid.X[pit_.Breite][z], grid.Y[pit_.Hoehe][z]);
    // Down the bottom wall, across the floor, up the top wall.
    for (int32_t x = 0; x <= pit_.Breite; ++x) {
        canvas.MoveTo(grid.X[x][0], grid.Y[0][0]);
        canvas.LineTo(grid.X[x][pit_.Tiefe], grid.Y[0][pit_.Tiefe]);
        canvas.LineTo(grid.X[x][pit_.Tiefe], grid.Y[pit_.Hoehe][pit_.Tiefe]);
        canvas.LineTo(grid.X[x][0], grid.Y[pit_.Hoehe][0]);
    }
    // Down the left wall, across the floor, up the right wall.
    for (int32_t y = 0; y <= pit_.Hoehe; ++y) {
        canvas.MoveTo(grid.X[0][0], grid.Y[y][0]);
        canvas.LineTo(grid.X[0][pit_.Tiefe], grid.Y[y][pit_.Tiefe]);
        canvas.LineTo(grid.X[pit_.Breite][pit_.Tiefe], grid.Y[y][pit_.Tiefe]);
        canvas.LineTo(grid.X[pit_.Breite][0], grid.Y[y][0]);
    }
}

void TPitRenderer::ListCubes() {
    // From the floor up; in each layer from the corners towards the axis, so that cubes
    // nearer the axis cover their outer neighbours.
    cubeOrder_.clear();
    const int32_t b = pit_.Breite / 2, hh = pit_.Hoehe / 2;
    const auto cube = [&](int32_t x, int32_t y, int32_t z) {
        if (pit_.Cells(x, y, z)) cubeOrder_.push_back({x, y, z});
    };
    for (int32_t z = pit_.Tiefe; z >= 1; --z) {
        if (pit_.LayerCount[z] == 0) continue;
        for (int32_t y = 1; y <= hh; ++y)
            for (int32_t x = 1; x <= b; ++x) cube(x, y, z);
        for (int32_t x = pit_.Breite; x >= b + 1; --x)
            for (int32_t y = 1; y <= hh + 1; ++y) cube(x, y, z);
        for (int32_t y = pit_.Hoehe; y >= hh + 1; --y)
            for (int32_t x = 1; x <= b + 1; ++x) cube(x, y, z);
        for (int32_t x = pit_.Breite; x >= b + 1; --x)
            for (int32_t y = pit_.Hoehe; y >= hh + 1; --y) cube(x, y, z);
    }
}

bool TPitRenderer::CubeHidden(const TGridProjection& grid, int32_t x, int32_t y, int32_t z) const {
    // Everything DrawCubeOn paints lies within the box of its eight projected corners.
    const int32_t left = std::min(grid.X[x - 1][z - 1], grid.X[x - 1][z]);
    const int32_t right = std::max(grid.X[x][z - 1], grid.X[x][z]);
    const int32_t top =
        std::min({grid.Y[y][z - 1], grid.Y[y][z], grid.Y[y - 1][z - 1], grid.Y[y - 1][z]});
    const int32_t bottom =
        std::max({grid.Y[y][z - 1], grid.Y[y][z], grid.Y[y - 1][z - 1], grid.Y[y - 1][z]});
    return mask_.Covered(left, top, right, bottom);
}

uint8_t TPitRenderer::CellQuadrant(int32_t x, int32_t y) const {
    // The row test is against Hoehe div 2 + 2, one further than the column test.
    return static_cast<uint8_t>((x < pit_.Breite / 2 + 1 ? 1 : 3) +
                                (y < pit_.Hoehe / 2 + 2 ? 1 : 0));
}

void TPitRenderer::DrawCube(int32_t x, int32_t y, int32_t z) {
    if (Picture.isNull() || !Projektion) return;
    TGridProjection grid;
    ProjectGrid(grid);
    if (!Picture.isDetached()) {
        // A view shows the picture: it keeps those pixels until it is shown the picture anew,
        // and the cube is drawn on a copy in the other memory.
        const QImage shown = Picture;
        ShapeImage(Picture, pictureMemory_, shown.size(), shown.devicePixelRatio());
        if (Picture.isNull()) return; // no memory for a picture of its own
        TCanvas(Picture).Draw(0, 0, shown);
    }
    TCanvas canvas(Picture);
    // Over what is there: the cube alone, front to back over a mask of its own.
    mask_.Reset(Picture.width(), Picture.height());
    canvas.SetMask(&mask_);
    DrawCubeOn(canvas, grid, x, y, z);
}

void TPitRenderer::DrawFace(TCanvas& canvas, int32_t, const std::array<QPoint, 4>& corners) {
    canvas.Polygon(corners);
}

uint32_t TPitRenderer::LayerColour(int32_t z) const {
    const TDepthColours& colours = Settings ? Settings->DepthColours : DefaultDepthColours;
    return colours[static_cast<size_t>(pit_.Tiefe - z + 1)];
}

void TPitRenderer::DrawCubeOn(TCanvas& canvas, const TGridProjection& grid, int32_t x, int32_t y,
                              int32_t z) {
    const auto at = [&](int32_t px, int32_t py, int32_t pz) {
        return QPoint(grid.X[px][pz], grid.Y[py][pz]);
    };
    const uint8_t q = CellQuadrant(x, y);
    // In the middle column of an odd pit both x faces lie behind the near face.
    const bool middleColumn = pit_.Breite % 2 == 1 && x == pit_.Breite / 2 + 1;
    canvas.SetPenColor(ColourBlack);
    canvas.SetBrushColor(LayerColour(z));
    // The near face lies over the sides. A FillRect of the same box after it would paint
    // exactly the pixels this Rectangle paints with a solid brush, so it is left out.
    canvas.Rectangle(grid.X[x - 1][z - 1], grid.Y[y - 1][z - 1], grid.X[x][z - 1],
                     grid.Y[y][z - 1]);
    if ((q == 3 || q == 4) && !middleColumn)
        DrawFace(
            canvas, 4,
            {at(x - 1, y, z), at(x - 1, y - 1, z), at(x - 1, y - 1, z - 1), at(x - 1, y, z - 1)});
    if (q == 1 || q == 3)
        DrawFace(
            canvas, 3,
            {at(x, y - 1, z), at(x - 1, y - 1, z), at(x - 1, y - 1, z - 1), at(x, y - 1, z - 1)});
    if ((q == 1 || q == 2) && !middleColumn)
        DrawFace(canvas, 2, {at(x, y, z), at(x, y - 1, z), at(x, y - 1, z - 1), at(x, y, z - 1)});
    if (q == 2 || q == 4)
        DrawFace(canvas, 1, {at(x, y, z), at(x - 1, y, z), at(x - 1, y, z - 1), at(x, y, z - 1)});
}
