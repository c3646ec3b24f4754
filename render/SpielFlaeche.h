// The pit view: a paint box that shows the pit it is given. It renders the grid (ground,
// gradient, layer outlines, wall and floor lines, settled cubes) into Picture, and shows Screen.
// The grid belongs to the game; the view only reads it. The window decides where the view lies.
#pragma once

#include "model/GameSettings.h"
#include "model/PitGrid.h"
#include "render/Canvas.h"
#include "render/CoverMask.h"
#include "render/PictureMemory.h"
#include "render/Projektion.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class TSpielFlaeche : public QWidget {
    Q_OBJECT
public:
    // The grid outlives the view.
    explicit TSpielFlaeche(const TPitGrid& pit, QWidget* parent = nullptr);

    // The colours of the depth layers, entry 1 for the floor layer; entry 0 is unused.
    static const TDepthColours DefaultColours;
    TDepthColours DepthColours = DefaultColours;

    QImage Picture; // the pit as last rendered, in device pixels; never holds the piece
    // What the view shows: Picture, possibly with the piece drawn over it. With nothing drawn
    // over it, it shares Picture's pixels instead of holding a copy.
    QImage Screen;
    bool Gradient = false; // the blue gradient behind the pit, from the "Farbverlauf" option
    // Render paints the nearest cubes first and leaves what they hide unpainted; off, it
    // paints from the ground up (the plain painter's order). Both give the same picture.
    bool FrontToBack = true;
    // How often Present has shown the bare picture: a step of an animation drawn for an older
    // present would put back a wireframe that the present erased.
    uint64_t PresentCount = 0;

    TProjektion* Projektion = nullptr;

    // The largest size of the pit's proportions in a square of side pixels: the side along
    // the pit's longer edge, the other side rounded half to even.
    QSize FitSize(int32_t side) const;
    // Takes its place and size and tells the projection the size in device pixels.
    void Layout(const QRect& rect);
    // Makes memory for a first Picture of up to side x side device pixels ready beside the
    // program's other work, so that the first Render does not wait for fresh pages.
    void PrepareMemory(int side);
    // Redraws Picture from the grid at the view's current size, reusing its buffer.
    void Render();
    // Shows Picture on the view; any piece drawn before is gone. Screen then shares Picture's
    // pixels: no copy, and no memory of its own.
    void Present();
    // Copies Picture into Screen's own memory (same size, memory kept), for a piece to be drawn
    // over it.
    void CopyPictureToScreen();
    // True when Screen holds exactly the pixels of Picture: nothing is drawn over it.
    bool ShowsPicture() const;
    // True when Picture has the view's size and pixel density: laid out anew without a change
    // of size, the view needs no new picture.
    bool PictureFits() const;
    // Draws the settled cube of cell (x, y, z) into Picture.
    void DrawCube(int32_t x, int32_t y, int32_t z);
    // 1..4: which side of the pit's axes a column lies on; picks the faces a cube shows.
    uint8_t CellQuadrant(int32_t x, int32_t y) const;
    // The view's size in device pixels: the size of Picture and Screen.
    QSize DeviceSize() const;

protected:
    // Blits Screen; nothing else is drawn here.
    void paintEvent(QPaintEvent* event) override;
    // One side face of a cube (face 1..4), filled with the brush; virtual so tests can
    // see which faces a cube shows.
    virtual void DrawFace(TCanvas& canvas, int32_t face, const std::array<QPoint, 4>& corners);

private:
    // Screen positions of the grid's corner lines: PosX depends only on X and Z, PosY on Y and Z.
    struct TGridProjection {
        std::array<std::array<int32_t, MaxTiefe + 1>, MaxBreite + 1> X{};
        std::array<std::array<int32_t, MaxTiefe + 1>, MaxHoehe + 1> Y{};
    };
    struct TCell {
        int32_t X, Y, Z;
    };
    // Projects every grid corner once per render instead of once per cube corner.
    void ProjectGrid(TGridProjection& grid) const;
    // The settled cubes in painting order: layers from the floor up, four passes each.
    void ListCubes();
    // True when the cover mask already has every pixel the cube could paint.
    bool CubeHidden(const TGridProjection& grid, int32_t x, int32_t y, int32_t z) const;
    // The side faces towards the axis, then the near face; with nearestFirst the other way.
    void DrawCubeOn(TCanvas& canvas, const TGridProjection& grid, int32_t x, int32_t y, int32_t z,
                    bool nearestFirst);
    // Black, or the gradient: drawn once per size and copied, or only its free pixels.
    void DrawGround(TCanvas& canvas);
    // The red layer outlines and the wall and floor lines.
    void DrawPitLines(TCanvas& canvas, const TGridProjection& grid);
    // Gives image the size and the device pixel ratio, on memory kept between sizes.
    void PrepareImage(QImage& image, TPictureMemory& memory, QSize size) const;

    QImage gradientGround_; // black ground with the gradient at the last size, while it is on
    // True while Screen shares Picture's pixels.
    bool ScreenIsPicture() const;
    // Picture gets memory of its own before it is drawn on; a Screen that shared it keeps
    // showing what it showed. With keepPixels Picture keeps its pixels, else it is null.
    void OwnPicture(bool keepPixels);
    TPictureMemory pictureMemory_, screenMemory_, groundMemory_;
    TCoverMask mask_;              // pixels already final while painting front to back
    std::vector<TCell> cubeOrder_; // kept between renders: no allocation once it has grown
    const TPitGrid& pit_;
};
