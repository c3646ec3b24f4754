#include "render/SpielFlaeche.h"

#include "render/Colour.h"
#include "render/Gradient.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

const TDepthColours TSpielFlaeche::DefaultColours = {
    0x00000000, // unused
    0x00FF00FF, 0x008000FF, 0x00800080, 0x00400040, 0x00800040, 0x00A00000,
    0x00FF0000, 0x00FF8000, 0x00FFFF00, 0x0040FF00, 0x00008000, 0x00408000,
    0x0000FF00, 0x0000FF80, 0x0000FFFF, 0x000080FF, 0x000000FF, 0x00000080,
};

TSpielFlaeche::TSpielFlaeche(const TPitGrid& pit, QWidget* parent) : QWidget(parent), pit_(pit) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TSpielFlaeche::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

QSize TSpielFlaeche::FitSize(int32_t side) const {
    if (pit_.Hoehe > pit_.Breite)
        return QSize(TProjektion::RoundHalfEven(static_cast<long double>(side * pit_.Breite) /
                                                static_cast<long double>(pit_.Hoehe)),
                     side);
    return QSize(side, TProjektion::RoundHalfEven(static_cast<long double>(side * pit_.Hoehe) /
                                                  static_cast<long double>(pit_.Breite)));
}

void TSpielFlaeche::Layout(const QRect& rect) {
    setGeometry(rect);
    if (Projektion) {
        const QSize size = DeviceSize();
        Projektion->Init(size.width(), size.height());
    }
}

void TSpielFlaeche::PrepareImage(QImage& image, TPictureMemory& memory, QSize size) const {
    memory.Shape(image, size);
    image.setDevicePixelRatio(devicePixelRatioF());
}

void TSpielFlaeche::ProjectGrid(TGridProjection& grid) const {
    for (int32_t z = 0; z <= pit_.Tiefe; ++z) {
        for (int32_t x = 0; x <= pit_.Breite; ++x)
            grid.X[x][z] = Projektion->PosX(Punkt3D(x, 0, z));
        for (int32_t y = 0; y <= pit_.Hoehe; ++y) grid.Y[y][z] = Projektion->PosY(Punkt3D(0, y, z));
    }
}

void TSpielFlaeche::PrepareMemory(int side) {
    if (side > 0) pictureMemory_.Prepare(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
}

bool TSpielFlaeche::ScreenIsPicture() const {
    return !Screen.isNull() && Screen.constBits() == Picture.constBits();
}

void TSpielFlaeche::OwnPicture(bool keepPixels) {
    if (!ScreenIsPicture()) return;
    // The two memories change roles: the screen keeps the pixels it shows, and the picture
    // moves to the memory the screen last had, so presenting and drawing again takes no new
    // memory.
    std::swap(pictureMemory_, screenMemory_);
    if (!keepPixels) {
        Picture = QImage();
        return;
    }
    PrepareImage(Picture, pictureMemory_, Screen.size());
    if (Picture.isNull()) return;
    TCanvas canvas(Picture);
    canvas.Draw(0, 0, Screen);
}

void TSpielFlaeche::Render() {
    OwnPicture(false); // every pixel is drawn again
    PrepareImage(Picture, pictureMemory_, DeviceSize());
    if (Picture.isNull()) return;
    const int32_t w = Picture.width(), h = Picture.height();
    if (!Gradient) {
        gradientGround_ = QImage();
        groundMemory_ = TPictureMemory(); // its memory goes with the gradient
    }
    TCanvas canvas(Picture);
    if (!Projektion) {
        DrawGround(canvas);
        return;
    }
    TGridProjection grid;
    ProjectGrid(grid);
    ListCubes();
    // With no cube nothing hides anything: the plain order is quicker then.
    if (FrontToBack && !cubeOrder_.empty()) {
        mask_.Reset(w, h);
        canvas.SetMask(&mask_);
        for (auto cell = cubeOrder_.rbegin(); cell != cubeOrder_.rend(); ++cell)
            if (!CubeHidden(grid, cell->X, cell->Y, cell->Z))
                DrawCubeOn(canvas, grid, cell->X, cell->Y, cell->Z, true);
        DrawPitLines(canvas, grid);
        DrawGround(canvas);
    } else {
        DrawGround(canvas);
        DrawPitLines(canvas, grid);
        for (const TCell& cell : cubeOrder_)
            DrawCubeOn(canvas, grid, cell.X, cell.Y, cell.Z, false);
    }
}

void TSpielFlaeche::DrawGround(TCanvas& canvas) {
    if (!Gradient) {
        canvas.SetBrushColor(ColourBlack);
        canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
        return;
    }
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
        // Otherwise the gradient, which depends only on the size, is drawn once and copied
        // afterwards.
        PrepareImage(gradientGround_, groundMemory_, size);
        DrawGradient(gradientGround_);
    }
    canvas.Draw(0, 0, gradientGround_);
}

void TSpielFlaeche::DrawPitLines(TCanvas& canvas, const TGridProjection& grid) {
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

void TSpielFlaeche::ListCubes() {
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

bool TSpielFlaeche::CubeHidden(const TGridProjection& grid, int32_t x, int32_t y, int32_t z) const {
    // Everything DrawCube paints lies within the box of its eight projected corners.
    const int32_t left = std::min(grid.X[x - 1][z - 1], grid.X[x - 1][z]);
    const int32_t right = std::max(grid.X[x][z - 1], grid.X[x][z]);
    const int32_t top =
        std::min({grid.Y[y][z - 1], grid.Y[y][z], grid.Y[y - 1][z - 1], grid.Y[y - 1][z]});
    const int32_t bottom =
        std::max({grid.Y[y][z - 1], grid.Y[y][z], grid.Y[y - 1][z - 1], grid.Y[y - 1][z]});
    return mask_.Covered(left, top, right, bottom);
}

uint8_t TSpielFlaeche::CellQuadrant(int32_t x, int32_t y) const {
    // The row test is against Hoehe div 2 + 2, one further than the column test.
    return static_cast<uint8_t>((x < pit_.Breite / 2 + 1 ? 1 : 3) +
                                (y < pit_.Hoehe / 2 + 2 ? 1 : 0));
}

void TSpielFlaeche::DrawCube(int32_t x, int32_t y, int32_t z) {
    if (Picture.isNull() || !Projektion) return;
    OwnPicture(true);
    if (Picture.isNull()) return; // no memory for a picture of its own
    TGridProjection grid;
    ProjectGrid(grid);
    TCanvas canvas(Picture);
    DrawCubeOn(canvas, grid, x, y, z, false);
}

void TSpielFlaeche::DrawFace(TCanvas& canvas, int32_t, const std::array<QPoint, 4>& corners) {
    canvas.Polygon(corners);
}

void TSpielFlaeche::DrawCubeOn(TCanvas& canvas, const TGridProjection& grid, int32_t x, int32_t y,
                               int32_t z, bool nearestFirst) {
    const auto at = [&](int32_t px, int32_t py, int32_t pz) {
        return QPoint(grid.X[px][pz], grid.Y[py][pz]);
    };
    const uint8_t q = CellQuadrant(x, y);
    // In the middle column of an odd pit both x faces lie behind the near face.
    const bool middleColumn = pit_.Breite % 2 == 1 && x == pit_.Breite / 2 + 1;
    const bool shown[5] = {false, q == 2 || q == 4, (q == 1 || q == 2) && !middleColumn,
                           q == 1 || q == 3, (q == 3 || q == 4) && !middleColumn};
    const auto face = [&](int32_t f) {
        if (!shown[f]) return;
        switch (f) {
        case 1:
            DrawFace(canvas, 1,
                     {at(x, y, z), at(x - 1, y, z), at(x - 1, y, z - 1), at(x, y, z - 1)});
            break;
        case 2:
            DrawFace(canvas, 2,
                     {at(x, y, z), at(x, y - 1, z), at(x, y - 1, z - 1), at(x, y, z - 1)});
            break;
        case 3:
            DrawFace(canvas, 3,
                     {at(x, y - 1, z), at(x - 1, y - 1, z), at(x - 1, y - 1, z - 1),
                      at(x, y - 1, z - 1)});
            break;
        default:
            DrawFace(canvas, 4,
                     {at(x - 1, y, z), at(x - 1, y - 1, z), at(x - 1, y - 1, z - 1),
                      at(x - 1, y, z - 1)});
            break;
        }
    };
    // The near face lies over the sides. A FillRect of the same box before it would paint
    // exactly the pixels this Rectangle paints with a solid brush, so it is left out.
    const auto nearFace = [&] {
        canvas.Rectangle(grid.X[x - 1][z - 1], grid.Y[y - 1][z - 1], grid.X[x][z - 1],
                         grid.Y[y][z - 1]);
    };
    canvas.SetPenColor(ColourBlack);
    canvas.SetBrushColor(DepthColours[pit_.Tiefe - z + 1]);
    if (nearestFirst) {
        nearFace();
        for (int32_t f = 4; f >= 1; --f) face(f);
    } else {
        for (int32_t f = 1; f <= 4; ++f) face(f);
        nearFace();
    }
}

void TSpielFlaeche::CopyPictureToScreen() {
    PrepareImage(Screen, screenMemory_, Picture.size());
    Screen.setDevicePixelRatio(Picture.devicePixelRatio());
    if (Screen.isNull()) return;
    TCanvas canvas(Screen);
    canvas.Draw(0, 0, Picture);
}

bool TSpielFlaeche::PictureFits() const {
    return !Picture.isNull() && Picture.size() == DeviceSize() &&
           Picture.devicePixelRatio() == devicePixelRatioF();
}

bool TSpielFlaeche::ShowsPicture() const {
    if (ScreenIsPicture()) return true;
    if (Screen.size() != Picture.size() || Screen.format() != Picture.format() || Screen.isNull())
        return false;
    const size_t lineBytes = static_cast<size_t>(Screen.width()) * (Screen.depth() / 8);
    for (int y = 0; y < Screen.height(); ++y)
        if (std::memcmp(Screen.constScanLine(y), Picture.constScanLine(y), lineBytes) != 0)
            return false;
    return true;
}

void TSpielFlaeche::Present() {
    Screen = Picture; // the last holder of Screen's own memory gives it back here
    ++PresentCount;
    update();
}

void TSpielFlaeche::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), Screen);
    // A view taller than its picture (the detached window made taller) is black below it.
    const QSizeF shown = Screen.deviceIndependentSize();
    if (shown.height() < height())
        painter.fillRect(QRectF(0, shown.height(), width(), height() - shown.height()), Qt::black);
    if (shown.width() < width())
        painter.fillRect(QRectF(shown.width(), 0, width() - shown.width(), height()), Qt::black);
}
