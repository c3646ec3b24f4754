// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WireframeOutline.h"

#include <algorithm>
#include <climits>

namespace {

// The cells the cubes fill, as whole-number lower corners: doubled a fills (a-1)/2..(a+1)/2.
struct CellSet {
    int32_t count = 0;
    int32_t cell[5][3] = {};
    int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
    int32_t hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};

    explicit CellSet(const TPieceShape& shape) {
        for (int32_t i = 0; i <= shape.CubeHigh && i < 5; ++i) {
            const TCube& c = shape.Cubes[i];
            const int32_t doubled[3] = {c.A, c.B, c.C};
            for (int axis = 0; axis < 3; ++axis) {
                cell[count][axis] = (doubled[axis] - 1) / 2;
                lo[axis] = std::min(lo[axis], cell[count][axis]);
                hi[axis] = std::max(hi[axis], cell[count][axis]);
            }
            ++count;
        }
    }

    bool Filled(const int32_t p[3]) const {
        for (int32_t i = 0; i < count; ++i)
            if (cell[i][0] == p[0] && cell[i][1] == p[1] && cell[i][2] == p[2]) return true;
        return false;
    }
};

// Whether the unit edge along `axis` from lattice point p to p + 1 on that axis is drawn.
bool OnOutline(const CellSet& cells, int axis, const int32_t p[3]) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // The four boxes around the edge, in the order (-u,-v), (+u,-v), (-u,+v), (+u,+v).
    bool box[4];
    for (int k = 0; k < 4; ++k) {
        int32_t c[3] = {p[0], p[1], p[2]};
        c[u] -= (k & 1) ? 0 : 1;
        c[v] -= (k & 2) ? 0 : 1;
        box[k] = cells.Filled(c);
    }
    const int filled = box[0] + box[1] + box[2] + box[3];
    if (filled == 1 || filled == 3) return true;
    // Two boxes that touch only along the edge lie diagonally opposite.
    return filled == 2 && box[0] == box[3];
}

void AddSegment(TPieceShape& shape, int axis, const int32_t from[3], int32_t toOnAxis) {
    int32_t to[3] = {from[0], from[1], from[2]};
    to[axis] = toOnAxis;
    const int32_t a = VertexIndex(shape, from[0], from[1], from[2]);
    const int32_t b = VertexIndex(shape, to[0], to[1], to[2]);
    if (a < 0 || b < 0 || shape.EdgeHigh + 1 >= static_cast<int32_t>(shape.Edges.size())) return;
    shape.Edges[++shape.EdgeHigh] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
}

} // namespace

int32_t VertexIndex(TPieceShape& shape, int32_t x, int32_t y, int32_t z) {
    for (int32_t i = 0; i <= shape.VertexHigh; ++i) {
        const TPunkt3D& v = shape.Vertices[i];
        if (v.X == x && v.Y == y && v.Z == z) return i;
    }
    if (shape.VertexHigh + 1 >= static_cast<int32_t>(shape.Vertices.size())) return -1;
    shape.Vertices[++shape.VertexHigh] = Punkt3D(x, y, z);
    return shape.VertexHigh;
}

void BuildOutline(TPieceShape& shape) {
    shape.VertexHigh = -1;
    shape.EdgeHigh = -1;
    const CellSet cells(shape);
    if (cells.count == 0) return;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // Every lattice line along `axis` that touches the cells, walked one unit at a time;
        // a run of drawn unit edges becomes one segment.
        for (int32_t pu = cells.lo[u]; pu <= cells.hi[u] + 1; ++pu)
            for (int32_t pv = cells.lo[v]; pv <= cells.hi[v] + 1; ++pv) {
                int32_t p[3];
                p[u] = pu;
                p[v] = pv;
                bool inRun = false;
                int32_t start[3] = {};
                for (int32_t t = cells.lo[axis]; t <= cells.hi[axis] + 1; ++t) {
                    p[axis] = t;
                    const bool drawn = t <= cells.hi[axis] && OnOutline(cells, axis, p);
                    if (drawn && !inRun) std::copy(p, p + 3, start);
                    if (!drawn && inRun) AddSegment(shape, axis, start, t);
                    inRun = drawn;
                }
            }
    }
}
