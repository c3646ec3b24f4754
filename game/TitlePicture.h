// The picture at the top of the right column: a small pit seen from above with a few settled
// cubes, and the game's name. Drawn from code, so it is sharp at any pixel density.
#pragma once

#include <QIcon>
#include <QImage>
#include <QLabel>

// The picture is designed 224 x 60; it is drawn at that size times scale, in device pixels
// times devicePixelRatio, and tagged with that ratio.
QImage DrawTitlePicture(double scale, double devicePixelRatio);

inline constexpr int TitlePictureWidth = 224;
inline constexpr int TitlePictureHeight = 60;

// The program's icon at `size` x `size` pixels: the small pit at the picture's left, cut square
// and given round corners. The installed icons and the windows' icon are both drawn by it.
QImage DrawGameIcon(int size);

// The icon every window of the game carries, at the sizes title bars, task bars and docks ask
// for.
QIcon GameIcon();

// The title picture's place in the right column. A label greys its picture out while its window
// is disabled (during a name entry); this one shows it the same either way.
class TTitleLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
