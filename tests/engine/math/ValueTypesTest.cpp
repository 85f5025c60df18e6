/*
 * Pins the arithmetic and edge rules of the colour, rectangle and box value types with small
 * hand-worked numbers. The two region types differ at their borders: a rectangle leaves out its
 * maximum edges and does not overlap a neighbour it only touches, while a box includes its faces
 * and does intersect on contact. Code that swaps one for the other must allow for that.
 * Comparisons are exact where the inputs permit and go through VecNear for vectors.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathAssert.h"

using namespace engine;
using mathtest::VecNear;

namespace {

TEST(ColorTest, ConstantsArithmeticAndLerp) {
    EXPECT_EQ(Color::White(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color(), Color::Clear());
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    // Scaling covers alpha too, so opaque red at half strength is also half transparent.
    EXPECT_EQ(Color::Red() * 0.5f, Color(0.5f, 0, 0, 0.5f));
    // Sums are not clamped: two opaque colours add up to an alpha of 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
    EXPECT_EQ(Color::Green().WithAlpha(0.3f), Color(0, 1, 0, 0.3f));
    // White gives 1 only if the channel weights add up to 1.
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.1f, 0.7f, 0.3f, 1).MaxColorComponent(), 0.7f);
    EXPECT_TRUE(VecNear(Color(1, 2, 3, 4).ToVector4(), Vector4(1, 2, 3, 4)));

    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -1.0f), Color::Black());
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f), Color(1, 1, 1, 1));
}

TEST(RectTest, EdgesCentreAndContainment) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.XMin(), 10);
    EXPECT_EQ(r.XMax(), 40);
    EXPECT_EQ(r.YMin(), 20);
    EXPECT_EQ(r.YMax(), 60);
    EXPECT_TRUE(VecNear(r.Center(), Vector2(25, 40)));
    EXPECT_TRUE(VecNear(r.Size(), Vector2(30, 40)));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);

    struct Case {
        Vector2 p;
        bool inside;
    };
    // The minimum corner (10, 20) is inside, but x = 40 and y = 60 are outside, so a point on a
    // shared edge belongs to just one of two adjacent rectangles.
    const Case cases[] = {
        {{25, 40}, true},  {{10, 20}, true},    {{40, 40}, false},
        {{25, 60}, false}, {{9.9f, 40}, false}, {{39.9f, 59.9f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(r.Contains(c.p), c.inside);
    }

    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // touching edges only
    EXPECT_FALSE(r.Overlaps(Rect(100, 100, 1, 1)));

    Rect m = r;
    // Moving one edge keeps the opposite one: with XMax held at 40, the width grows from 30 to 40.
    m.SetXMin(0);
    EXPECT_EQ(m.XMax(), 40);
    EXPECT_EQ(m.width, 40);
    m.SetYMax(100);
    EXPECT_EQ(m.YMin(), 20);
    EXPECT_EQ(m.height, 80);
    m.SetCenter(Vector2(0, 0));
    EXPECT_TRUE(VecNear(m.Center(), Vector2(0, 0)));
    EXPECT_TRUE(VecNear(m.Size(), Vector2(40, 80)));
}

TEST(BoundsTest, ContainsEncapsulateIntersects) {
    Bounds b = Bounds::FromCenterSize(Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_TRUE(VecNear(b.extents, Vector3(1, 2, 3)));
    EXPECT_TRUE(VecNear(b.Min(), Vector3(-1, -2, -3)));
    EXPECT_TRUE(VecNear(b.Max(), Vector3(1, 2, 3)));
    EXPECT_TRUE(b.Contains(Vector3(1, 2, 3)));  // faces are inside
    EXPECT_TRUE(b.Contains(Vector3(0, 0, 0)));
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));

    // Only the maximum x has to move, from 1 to 5, which shifts the centre to (-1 + 5) / 2 = 2.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_TRUE(VecNear(b.Min(), Vector3(-1, -2, -3)));
    EXPECT_TRUE(VecNear(b.Max(), Vector3(5, 2, 3)));
    EXPECT_TRUE(VecNear(b.center, Vector3(2, 0, 0)));
    b.Encapsulate(Bounds::FromMinMax(Vector3(-3, 0, 0), Vector3(0, 10, 1)));
    EXPECT_TRUE(VecNear(b.Min(), Vector3(-3, -2, -3)));
    EXPECT_TRUE(VecNear(b.Max(), Vector3(5, 10, 3)));

    const Bounds unit = Bounds::FromMinMax(Vector3(0), Vector3(1));
    EXPECT_TRUE(unit.Intersects(Bounds::FromMinMax(Vector3(0.5f), Vector3(2))));
    EXPECT_TRUE(unit.Intersects(Bounds::FromMinMax(Vector3(1, 0, 0), Vector3(2, 1, 1))));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds::FromMinMax(Vector3(1.1f, 0, 0), Vector3(2, 1, 1))));
    // Overlap on x and y is not enough; a gap along z alone keeps the boxes apart.
    EXPECT_FALSE(unit.Intersects(Bounds::FromMinMax(Vector3(0, 0, 2), Vector3(1, 1, 3))));

    // Each coordinate is clamped on its own: 3 to 1, 0.5 kept, -2 to 0.
    EXPECT_TRUE(VecNear(unit.ClosestPoint(Vector3(3, 0.5f, -2)), Vector3(1, 0.5f, 0)));
    EXPECT_TRUE(VecNear(unit.ClosestPoint(Vector3(0.5f)), Vector3(0.5f)));
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3(3, 0.5f, 0.5f)), 4.0f);
    Bounds grown = unit;
    // The amount is added to the full size, not to each side: 1 + 2 = 3, or 1 more per face.
    grown.Expand(2.0f);
    EXPECT_TRUE(VecNear(grown.Size(), Vector3(3)));
    EXPECT_TRUE(VecNear(grown.center, unit.center));
}

}  // namespace
