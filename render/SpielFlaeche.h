// SPDX-License-Identifier: GPL-3.0-or-later
// The pit view: a paint box that shows the picture it is given (the pit picture, see
// TPitRenderer), possibly with the falling piece drawn over a copy of it. The window decides
// where the view lies.
#pragma once

#include "render/PictureMemory.h"
#include "render/Projektion.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class TSpielFlaeche : public QWidget {
    Q_OBJECT
public:
    explicit TSpielFlaeche(QWidget* parent = nullptr);

    // What the view shows. Presented, it shares the picture's pixels instead of holding a copy.
    QImage Screen;
    // How often Present has shown a bare picture: a step of an animation drawn for an older
    // present would put back a wireframe that the present erased.
    uint64_t PresentCount = 0;
    TProjektion* Projektion = nullptr; // told the view's size in device pixels

    // Takes its place and size and tells the projection the size in device pixels.
    void Layout(const QRect& rect);
    // The view's size in device pixels: the size its pictures are drawn at.
    QSize DeviceSize() const;
    // True when picture has the view's size and pixel density.
    bool Fits(const QImage& picture) const;
    // Shows picture; any piece drawn before is gone. Screen then shares picture's pixels: no
    // copy, and no memory of its own.
    void Present(const QImage& picture);
    // Copies picture into Screen's own memory (kept while the size stays), for a piece to be
    // drawn over it.
    void CopyToScreen(const QImage& picture);
    // True when Screen holds exactly the pixels of picture: nothing is drawn over it.
    bool Shows(const QImage& picture) const;

protected:
    // Blits Screen; nothing else is drawn here.
    void paintEvent(QPaintEvent* event) override;

private:
    TPictureMemory screenMemory_;
};
