// SPDX-License-Identifier: GPL-3.0-or-later
// The pit picture: the ground (black, or the blue gradient), the red layer outlines, the wall and
// floor lines and the settled cubes, drawn from the grid through the projection into a QImage.
// It paints the nearest cubes first and leaves what they hide unpainted: a full pit paints each
// pixel once instead of once per layer over it, seven times quicker (BM_Render with fill 1 or 2
// in bench/render_bench.cpp). The picture is the one of painting from the floor up.
// No widget: the view that shows the picture is TSpielFlaeche. The grid belongs to the game; the
// renderer only reads it.
#pragma once

#include "model/GameSettings.h"
#include "model/PitGrid.h"
#include "render/Canvas.h"
#include "render/CoverMask.h"
#include "render/PictureMemory.h"
#include "render/Projektion.h"

#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

class TPitRenderer {
public:
    // The grid outlives the renderer.
    explicit TPitRenderer(const TPitGrid& pit);
    virtual ~TPitRenderer() = default;

    const TProjektion* Projektion = nullptr; // none: the picture is ground alone
    // The depth colours and the gradient switch; none: the default colours, no gradient.
    const TGameSettings* Settings = nullptr;

    QImage Picture; // the pit as last rendered, in device pixels; never holds the piece

    // The largest size of the pit's proportions in a square of side pixels: the side along
    // the pit's longer edge, the other side rounded half to even.
    QSize FitSize(int32_t side) const;
    // Draws Picture anew from the grid at size device pixels, tagged with ratio, on memory kept
    // between sizes; a view that shows the old picture keeps showing it.
    void Render(QSize size, qreal ratio = 1.0);
    // Draws the settled cube of cell (x, y, z) into Picture.
    void DrawCube(int32_t x, int32_t y, int32_t z);
    // 1..4: which side of the pit's axes a column lies on; picks the faces a cube shows.
    uint8_t CellQuadrant(int32_t x, int32_t y) const;

protected:
    // One side face of a cube (face 1..4), filled with the brush; virtual so tests can
    // see which faces a cube shows.
    virtual void DrawFace(TCanvas& canvas, int32_t face, const std::array<QPoint, 4>& corners);

private:
    // Screen positions of the grid's corner lines: PosX depends only on X and Z, PosY on Y and Z.
    struct TGridProjection {
        std::array<std::array<int32_t, MaxTiefe + 1>, MaxBreite + 1> X{};
        std::array<std::array<int32_t, MaxTiefe + 1>, MaxHoehe + 1> Y{};
    };
    // Projects every grid corner once per render instead of once per cube corner.
    void ProjectGrid(TGridProjection& grid) const;
    struct TCell {
        int32_t X, Y, Z;
    };
    // The settled cubes in the painter's order: layers from the floor up, in each layer from the
    // corners towards the axis.
    void ListCubes();
    // True when the cover mask already has every pixel the cube could paint.
    bool CubeHidden(const TGridProjection& grid, int32_t x, int32_t y, int32_t z) const;
    // The near face, then the side faces turned towards the axis: the opposite of the order in
    // which they lie over each other, for a canvas that paints front to back.
    void DrawCubeOn(TCanvas& canvas, const TGridProjection& grid, int32_t x, int32_t y, int32_t z);
    // Black, or the gradient, drawn once per size and copied.
    void DrawGround(TCanvas& canvas);
    // The red layer outlines and the wall and floor lines.
    void DrawPitLines(TCanvas& canvas, const TGridProjection& grid);
    // Gives image the size and the pixel density, on memory kept between sizes.
    static void ShapeImage(QImage& image, TPictureMemory& memory, QSize size, qreal ratio);
    bool GradientOn() const { return Settings && Settings->FarbVerlauf; }
    uint32_t LayerColour(int32_t z) const;

    QImage gradientGround_; // black ground with the gradient at the last size, while it is on
    TPictureMemory pictureMemory_, groundMemory_;
    TCoverMask mask_;              // the pixels already final while painting
    std::vector<TCell> cubeOrder_; // kept between renders: no allocation once it has grown
    const TPitGrid& pit_;
};
