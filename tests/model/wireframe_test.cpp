// SPDX-License-Identifier: GPL-3.0-or-later
// The wireframes of the catalogue against the outline rule, derived here a second way: from
// the faces between filled and empty cells. A lattice edge is drawn where the surface folds,
// that is where the boundary faces meeting at it do not all lie in one plane.
#include "DocumentedCatalogue.h"
#include "model/Daten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using Point = std::array<int, 3>;
using Segment = std::pair<Point, Point>; // end points in ascending order

Segment MakeSegment(Point a, Point b) {
    return a < b ? Segment{a, b} : Segment{b, a};
}

struct Outline {
    std::set<Point> vertices;
    std::set<Segment> segments;
};

// The rule's outline of a set of cubes given in doubled coordinates.
Outline ReferenceOutline(const std::vector<documented::Doubled>& cubes) {
    std::set<Point> filled; // lower corners of the unit boxes
    for (const auto& c : cubes) filled.insert({(c[0] - 1) / 2, (c[1] - 1) / 2, (c[2] - 1) / 2});

    // For every unit lattice edge (its lower end and its axis): the planes of the boundary
    // faces that touch it, a plane named by its normal axis and its coordinate.
    std::map<std::pair<Point, int>, std::set<std::pair<int, int>>> planesAtEdge;
    for (const Point& box : filled)
        for (int normal = 0; normal < 3; ++normal)
            for (int side = 0; side < 2; ++side) {
                Point neighbour = box;
                neighbour[normal] += side ? 1 : -1;
                if (filled.count(neighbour)) continue;
                const std::pair<int, int> plane{normal, box[normal] + side};
                // The face's four sides: two along each of the other axes.
                for (int along = 0; along < 3; ++along) {
                    if (along == normal) continue;
                    const int across = 3 - normal - along;
                    for (int offset = 0; offset < 2; ++offset) {
                        Point start = box;
                        start[normal] += side;
                        start[across] += offset;
                        planesAtEdge[{start, along}].insert(plane);
                    }
                }
            }

    std::vector<Segment> pieces;
    for (const auto& [edge, planes] : planesAtEdge) {
        if (planes.size() < 2) continue;
        Point end = edge.first;
        end[edge.second] += 1;
        pieces.push_back(MakeSegment(edge.first, end));
    }
    // Join collinear pieces that meet end to end until none are left to join.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < pieces.size() && !joined; ++i)
            for (size_t j = 0; j < pieces.size() && !joined; ++j) {
                if (i == j || pieces[i].second != pieces[j].first) continue;
                const Point &a = pieces[i].first, &m = pieces[i].second, &b = pieces[j].second;
                int differing = 0;
                for (int k = 0; k < 3; ++k) differing += (a[k] != m[k] || m[k] != b[k]) ? 1 : 0;
                if (differing != 1) continue; // a bend, not a straight continuation
                pieces[i] = {a, b};
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }
    Outline outline;
    for (const Segment& s : pieces) {
        outline.segments.insert(s);
        outline.vertices.insert(s.first);
        outline.vertices.insert(s.second);
    }
    return outline;
}

Point WholePoint(const TPunkt3D& p) {
    EXPECT_EQ(p.X, std::round(p.X));
    EXPECT_EQ(p.Y, std::round(p.Y));
    EXPECT_EQ(p.Z, std::round(p.Z));
    return {static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)),
            static_cast<int>(std::lround(p.Z))};
}

// The outline a record carries, checked for repeated or dangling entries on the way.
Outline OutlineOf(const TPieceShape& s) {
    Outline outline;
    std::vector<Point> byIndex;
    for (int32_t i = 0; i <= s.VertexHigh; ++i) {
        byIndex.push_back(WholePoint(s.Vertices[i]));
        EXPECT_TRUE(outline.vertices.insert(byIndex.back()).second) << "vertex " << i << " twice";
    }
    std::set<Point> used;
    for (int32_t i = 0; i <= s.EdgeHigh; ++i) {
        const TEdge& e = s.Edges[i];
        if (e.A > s.VertexHigh || e.B > s.VertexHigh || e.A == e.B) {
            ADD_FAILURE() << "edge " << i << " joins " << int(e.A) << " and " << int(e.B);
            continue;
        }
        EXPECT_TRUE(outline.segments.insert(MakeSegment(byIndex[e.A], byIndex[e.B])).second)
            << "edge " << i << " twice";
        used.insert(byIndex[e.A]);
        used.insert(byIndex[e.B]);
    }
    EXPECT_EQ(used, outline.vertices) << "every vertex is the end of some edge";
    return outline;
}

TPieceShape Fetch(int n) {
    TPieceShape s;
    TDaten::Hole_Daten(static_cast<uint8_t>(n), s);
    return s;
}

// The rule's outline of the documented cubes, with shape 26's one shortened line.
Outline ExpectedOutline(int n) {
    Outline outline = ReferenceOutline(documented::Catalogue[n].cubes);
    if (n == 26) {
        const Segment full = MakeSegment({0, 0, -1}, {0, 0, 1});
        EXPECT_EQ(outline.segments.erase(full), 1u) << "the rule draws x = 0, y = 0 through";
        outline.segments.insert(MakeSegment({0, 0, -1}, {0, 0, 0}));
        outline.vertices.clear();
        for (const Segment& s : outline.segments) outline.vertices.insert({s.first, s.second});
    }
    return outline;
}

TEST(Wireframe, TheReferenceOutlineHasTheDocumentedNumbersOfVerticesAndEdges) {
    // Guards the second derivation itself against the documentation.
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const Outline expected = ExpectedOutline(n);
        EXPECT_EQ(static_cast<int>(expected.vertices.size()), documented::Catalogue[n].vertices);
        EXPECT_EQ(static_cast<int>(expected.segments.size()), documented::Catalogue[n].edges);
    }
}

TEST(Wireframe, EveryShapeCarriesTheDocumentedNumbersOfVerticesAndEdges) {
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const TPieceShape s = Fetch(n);
        EXPECT_EQ(s.VertexHigh + 1, documented::Catalogue[n].vertices);
        EXPECT_EQ(s.EdgeHigh + 1, documented::Catalogue[n].edges);
    }
}

TEST(Wireframe, EveryShapesVerticesAndEdgesAreThoseOfTheOutlineRule) {
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const Outline actual = OutlineOf(Fetch(n));
        const Outline expected = ExpectedOutline(n);
        EXPECT_EQ(actual.vertices, expected.vertices);
        EXPECT_EQ(actual.segments, expected.segments);
    }
}

TEST(Wireframe, ShapeTwentySixDrawsItsCentralVerticalOnlyFromMinusOneToZero) {
    const Outline outline = OutlineOf(Fetch(26));
    EXPECT_EQ(outline.segments.count(MakeSegment({0, 0, 0}, {0, 0, 1})), 0u);
    EXPECT_EQ(outline.segments.count(MakeSegment({0, 0, -1}, {0, 0, 1})), 0u);
    EXPECT_EQ(outline.segments.count(MakeSegment({0, 0, -1}, {0, 0, 0})), 1u);
    EXPECT_EQ(outline.vertices.count({0, 0, 1}), 1u) << "still the end of other segments";
}

TEST(Wireframe, TwoCubesInARowAreOneBoxWithoutTheSeam) {
    const Outline outline = OutlineOf(Fetch(1));
    std::set<Point> corners;
    for (int x : {-1, 0})
        for (int y : {-1, 1})
            for (int z : {-1, 0}) corners.insert({x, y, z});
    EXPECT_EQ(outline.vertices, corners);
    for (const Segment& s : outline.segments)
        EXPECT_FALSE(s.first[1] == 0 && s.second[1] == 0) << "no line in the seam y = 0";
}

TEST(Wireframe, TheLShapeHasItsInnerVerticalEdge) {
    const Outline outline = OutlineOf(Fetch(3));
    EXPECT_EQ(outline.segments.count(MakeSegment({0, 0, -1}, {0, 0, 0})), 1u);
}

TEST(Wireframe, ALineIsOneSegmentEvenWhereOtherSegmentsEndAlongIt) {
    // In shape 26 the lines through (0, 0, -1) along x and along y pass a point where the
    // central vertical ends.
    const Outline outline = OutlineOf(Fetch(26));
    EXPECT_EQ(outline.segments.count(MakeSegment({-1, 0, -1}, {1, 0, -1})), 1u);
    EXPECT_EQ(outline.segments.count(MakeSegment({0, -1, -1}, {0, 1, -1})), 1u);
    EXPECT_EQ(outline.segments.count(MakeSegment({-1, 0, -1}, {0, 0, -1})), 0u);
    EXPECT_EQ(outline.segments.count(MakeSegment({0, 0, -1}, {0, 1, -1})), 0u);
}

TEST(Wireframe, ShapeThirtyEightIsTheOutlineOfThirtySevenReflectedInX) {
    Outline reflected;
    for (const Segment& s : OutlineOf(Fetch(37)).segments) {
        const Point a{-s.first[0], s.first[1], s.first[2]};
        const Point b{-s.second[0], s.second[1], s.second[2]};
        reflected.segments.insert(MakeSegment(a, b));
        reflected.vertices.insert({a, b});
    }
    const Outline outline = OutlineOf(Fetch(38));
    EXPECT_EQ(outline.vertices, reflected.vertices);
    EXPECT_EQ(outline.segments, reflected.segments);
}

} // namespace
