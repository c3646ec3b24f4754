/*
 * Each draw wipes the last wireframe with the pit picture and lays the projected edges over it; a
 * turn changes the piece's own shape and goes through that same draw.
 */
#include "render/SteinView.h"

#include "render/Canvas.h"

void TSteinView::Draw(const TStein& piece) {
    // Counted even when there is no view to draw on.
    ++DrawCount;
    if (!Pit || !Projektion) return;
    Pit->CopyPictureToScreen();
    TCanvas canvas(Pit->Screen);
    canvas.SetPenColor(piece.PenColor);
    const TPieceShape& shape = piece.Shape;
    // EdgeHigh is the last index, not a count: 11 means twelve edges.
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i) {
        const TEdge& edge = shape.Edges[i];
        const TPunkt3D p = AddPosition(shape.Vertices[edge.A], piece.X, piece.Y, piece.Z);
        const int32_t py = Projektion->PosY(p);
        canvas.MoveTo(Projektion->PosX(p), py);
        const TPunkt3D q = AddPosition(shape.Vertices[edge.B], piece.X, piece.Y, piece.Z);
        const int32_t qy = Projektion->PosY(q);
        canvas.LineTo(Projektion->PosX(q), qy);
    }
    // update() would merge the three steps into one paint, since ShowTurn's loop doesn't return to
    // the event loop between them.
    if (animating_)
        Pit->repaint();
    else
        Pit->update();
}

void TSteinView::ShowTurn(TStein& piece, int32_t axis, long double angle) {
    if (Settings && Settings->Animation) {
        if (angle == 0) {
            Draw(piece);
            return;
        }
        // An angle of 90 gives three steps of 30, which add up in piece.Shape.
        const long double step = angle * OneThird;
        animating_ = true;
        for (int i = 0; i < 3; ++i) {
            TProjektion::Rotate(piece.Shape, axis, step);
            Draw(piece);
        }
        animating_ = false;
        return;
    }
    if (angle != 0) TProjektion::Rotate(piece.Shape, axis, angle);
    Draw(piece);
}
