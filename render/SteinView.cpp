// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SteinView.h"

#include "render/Canvas.h"

// Draws the piece's edges over a fresh copy of the pit picture, which also wipes the wireframe
// painted before. ShowTurn paints step 0 and asks the frame clock for NextStep, which paints the
// next step and asks again until step 2 is shown. A Present in between drops the remaining steps,
// and a new Draw or ShowTurn first completes the turn in progress.
void TSteinView::Paint(const TStein& piece) {
    if (!Pit || !PitPicture || !Projektion) return;
    Pit->CopyToScreen(PitPicture->Picture);
    TCanvas canvas(Pit->Screen);
    canvas.SetPenColor(piece.PenColor);
    const TPieceShape& shape = piece.Shape;
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i) {
        const TEdge& edge = shape.Edges[i];
        const TPunkt3D p = AddPosition(shape.Vertices[edge.A], piece.X, piece.Y, piece.Z);
        const int32_t py = Projektion->PosY(p);
        canvas.MoveTo(Projektion->PosX(p), py);
        const TPunkt3D q = AddPosition(shape.Vertices[edge.B], piece.X, piece.Y, piece.Z);
        const int32_t qy = Projektion->PosY(q);
        canvas.LineTo(Projektion->PosX(q), qy);
    }
    Pit->update();
}

void TSteinView::Draw(const TStein& piece) {
    CompleteTurn();
    Paint(piece);
}

void TSteinView::CompleteTurn() {
    if (!TurnShowing()) return;
    shownStep_ = -1;
    if (Frames) Frames->Stop();
    // After a newer Present, painting would put back a wireframe it erased.
    if (!Pit || Pit->PresentCount == presentsAtTurn_) Paint(steps_[2]);
}

void TSteinView::NextStep() {
    if (!TurnShowing()) return;
    if (Pit && Pit->PresentCount != presentsAtTurn_) {
        shownStep_ = -1;
        return;
    }
    ++shownStep_;
    Paint(steps_[shownStep_]);
    if (shownStep_ == 2)
        shownStep_ = -1;
    else
        Frames->Next([this] { NextStep(); });
}

void TSteinView::ShowTurn(const TStein& piece, const TTurnSteps& steps) {
    CompleteTurn();
    if (steps.Count == 0) {
        Paint(piece);
        return;
    }
    for (size_t i = 0; i < steps_.size(); ++i) {
        steps_[i] = piece;
        // Only the vertices differ between steps; position, colour and edges stay the piece's.
        steps_[i].Shape.Vertices = steps.Vertices[i];
    }
    Paint(steps_[0]);
    if (!Frames) {
        Paint(steps_[1]);
        Paint(steps_[2]);
        return;
    }
    // Paint leaves PresentCount unchanged, so the count taken after step 0 still matches unless
    // someone else presents.
    shownStep_ = 0;
    presentsAtTurn_ = Pit ? Pit->PresentCount : 0;
    Frames->Next([this] { NextStep(); });
}
