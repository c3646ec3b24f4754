// SPDX-License-Identifier: GPL-3.0-or-later
// A flat coloured panel with the classic Windows 3D edges, drawn pixel by pixel: the colour
// dialog's depth panels, palette panels and the black groups that hold them.
#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

class QImage;

enum class TBevel { None, Raised, Lowered };

// The look of a panel: an optional sunken client edge ("single border"), an outer bevel of
// some width, an inner bevel of width 1, and the panel colour inside.
struct TPanelLook {
    uint32_t Color = 0; // $00BBGGRR
    TBevel BevelOuter = TBevel::Raised;
    int BevelWidth = 1;               // rings of the outer bevel
    TBevel BevelInner = TBevel::None; // always one ring wide
    bool SingleBorder = false;        // the two-ring sunken edge around everything
};

// The system colours of the edges, fixed so that the pictures are the same on every desktop.
inline const QColor BtnHighlight(255, 255, 255);
inline const QColor BtnShadow(128, 128, 128);
inline const QColor Btn3DLight(192, 192, 192);
inline const QColor Btn3DDkShadow(0, 0, 0);

// Width of the single border: a child's place inside a bordered panel is counted from here.
inline constexpr int SingleBorderWidth = 2;

// Paints a panel of `look` over the whole of `image`. In every ring the right column and the
// bottom row take the bottom-right colour, corners included; the rest of the ring takes the
// top-left colour.
void PaintPanel(QImage& image, const TPanelLook& look);

class TColourPanel : public QWidget {
    Q_OBJECT
public:
    explicit TColourPanel(const TPanelLook& look, QWidget* parent = nullptr);

    uint32_t Color() const { return Look.Color; }
    void SetColor(uint32_t color);
    const TPanelLook& PanelLook() const { return Look; }
    void SetBevelOuter(TBevel bevel, int width);

signals:
    // A left click: pressed and released over the panel itself, not over a child panel.
    void Click(TColourPanel* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPanelLook Look;
    bool Pressed = false;
};
