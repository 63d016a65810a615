// Lines of sight, the grid plane projection and the nearest point between two lines of sight.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "geometry/SightLine.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ViewSnapshot Perspective(Point3 camera) { return {camera, false}; }
ViewSnapshot Orthographic(Point3 sight) { return {sight, true}; }

// Equal, or both NaN, per component.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Same(Point3 a, Point3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

std::string Text(Point3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

TEST(SightDirection, PointsAwayFromTheCamera) {
  const Point3 p{1.0f, 2.0f, 3.0f};
  EXPECT_TRUE(Same(SightDirection(Perspective({5.0f, 3.0f, 4.0f}), p), {-4.0f, -1.0f, -1.0f}));
  // An orthographic view has one direction, whatever the point.
  EXPECT_TRUE(Same(SightDirection(Orthographic({0.0f, 2.0f, -1.0f}), p), {0.0f, -2.0f, 1.0f}));
}

struct GridCase {
  const char* name;
  ViewSnapshot view;
  Point3 point;
  Point3 expected;
};

void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

class ProjectToGridPlaneCases : public ::testing::TestWithParam<GridCase> {};

TEST_P(ProjectToGridPlaneCases, LandsOnTheFirstAcceptedPlane) {
  const GridCase& c = GetParam();
  const Point3 result = ProjectToGridPlane(c.view, c.point);
  EXPECT_TRUE(Same(result, c.expected)) << Text(result) << " expected " << Text(c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Planes, ProjectToGridPlaneCases,
    ::testing::Values(
        // The ray also crosses z = 0 within the bound, but x = 0 comes first.
        GridCase{"XBeforeZ", Perspective({5, 3, 4}), {4, 2.5f, 3.5f}, {0, 0.5f, 1.5f}},
        // x = 0 lies behind the camera along this ray.
        GridCase{"PlaneBehindCameraSkipped", Perspective({5, 3, 4}), {6, 2.5f, 3.5f}, {13, -1, 0}},
        GridCase{"JustInsideTheBound", Orthographic({1, 1, 1}), {1, 1000.99994f, 2}, {0, 999.99994f, 1}},
        GridCase{"ExactlyTheBoundRejectsXThenZ", Orthographic({1, 1, 1}), {1, 1001, 2}, {-1, 999, 0}},
        GridCase{"MinusTheBoundRejectsXAndZThenY", Orthographic({1, 1, 1}), {1, 2, 1001}, {-1, 0, 999}},
        GridCase{"NoPlaneAcceptedKeepsThePoint", Orthographic({1, 1, 1}), {1, 1001, 1001}, {1, 1001, 1001}},
        // Orthographic crossings lie beyond the point as seen along the view; these would lie before it.
        GridCase{
            "OrthographicCrossingsTowardsTheCamera", Orthographic({1, 1, 1}), {-1, -2, -3}, {-1, -2, -3}},
        // A point on a plane already, in an orthographic view, does not count as crossing it.
        GridCase{"ZeroCoordinateNeverLands", Orthographic({1, 1, 1}), {0, 2, 3}, {-3, -1, 0}},
        GridCase{"ParallelToAPlane", Orthographic({0, 1, 1}), {5, 2, 3}, {5, -1, 0}},
        GridCase{"NaNCoordinateRejectsTheCrossing", Orthographic({1, 0, 0}), {1, kNaN, 5}, {1, kNaN, 5}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

struct NearestCase {
  const char* name;
  Point3 anchor;
  Point3 target;
  float maxDistance;
  float minAngle;
  ViewSnapshot anchorView;
  ViewSnapshot targetView;
  Point3 expected;
  float tolerance;  // 0: exact
};

void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.name; }

class NearestPointCases : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPointCases, FindsThePointOrKeepsTheTarget) {
  const NearestCase& c = GetParam();
  const Point3 result =
      NearestPointOnSightLine(c.anchor, c.target, c.maxDistance, c.minAngle, c.anchorView, c.targetView);
  if (c.tolerance == 0.0f) {
    EXPECT_TRUE(Same(result, c.expected)) << Text(result) << " expected " << Text(c.expected);
  } else {
    EXPECT_NEAR(result.x, c.expected.x, c.tolerance);
    EXPECT_NEAR(result.y, c.expected.y, c.tolerance);
    EXPECT_NEAR(result.z, c.expected.z, c.tolerance);
  }
}

constexpr float kMax = kSnapMaxDistance;
constexpr float kMin = kSnapMinAngle;

INSTANTIATE_TEST_SUITE_P(
    Lines, NearestPointCases,
    ::testing::Values(
        // The anchor line runs from (0, 0, 10) through (1, 2, 2); the target line from (10, 4, 0) through
        // (6, 4, -3); both pass through (2, 4, -6).
        NearestCase{"CrossingPerspectiveLines",
                    {1, 2, 2},
                    {6, 4, -3},
                    kMax,
                    kMin,
                    Perspective({0, 0, 10}),
                    Perspective({10, 4, 0}),
                    {2, 4, -6},
                    1e-4f},
        // Skew lines (3, 1, z) and (x, 2, 0): the target line's point nearest the anchor line.
        NearestCase{"SkewOrthographicLines",
                    {3, 1, 5},
                    {7, 2, 0},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Orthographic({1, 0, 0}),
                    {3, 2, 0},
                    0},
        NearestCase{"ViewsNearlyAlignedAtTheAnchor",
                    {0, 0, 0},
                    {1, 1, 1},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Orthographic({0, 0.05f, 1}),
                    {1, 1, 1},
                    0},
        // 0.00028 rad apart, but the cosine rounds to just above 1.
        NearestCase{"CosineRoundingAboveOne",
                    {6, 6, 3},
                    {5.375f, 5.875f, 2.625f},
                    kMax,
                    kMin,
                    Orthographic({7, 5, 2}),
                    Orthographic({6.984375f, 4.98876953f, 1.99804688f}),
                    {5.375f, 5.875f, 2.625f},
                    0},
        // The same two lines seen from nearly opposite sides: the cosine rounds to just below -1. As lines
        // they are nearly parallel, and would meet far out.
        NearestCase{"CosineRoundingBelowMinusOne",
                    {6, 6, 3},
                    {5.375f, 5.875f, 2.625f},
                    kMax,
                    kMin,
                    Orthographic({7, 5, 2}),
                    Orthographic({-6.984375f, -4.98876953f, -1.99804688f}),
                    {5.375f, 5.875f, 2.625f},
                    0},
        // The target line runs along the anchor's direction from a camera beside it.
        NearestCase{"ParallelLines",
                    {4, 0, 0},
                    {0, 0, 3},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Perspective({0, 0, 10}),
                    {0, 0, 3},
                    0},
        // The lines meet at (20, 0, 0), behind the target camera at (10, 0, 0) looking along -x.
        NearestCase{"BehindThePerspectiveTargetCamera",
                    {20, 0, 5},
                    {5, 0, 0},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Perspective({10, 0, 0}),
                    {5, 0, 0},
                    0},
        NearestCase{"OrthographicTargetTakesAnySide",
                    {20, 0, 5},
                    {5, 0, 0},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Orthographic({5, 0, 0}),
                    {20, 0, 0},
                    0},
        // The lines meet at (0, 0, 100), which both cameras see almost along the z axis.
        NearestCase{"ViewsNearlyAlignedAtThePoint",
                    {0, 0, 1},
                    {0.5f, 0, 50},
                    kMax,
                    kMin,
                    Perspective({0, 0, 0}),
                    Perspective({1, 0, 0}),
                    {0.5f, 0, 50},
                    0},
        NearestCase{"SmallerMinimumAcceptsThatPoint",
                    {0, 0, 1},
                    {0.5f, 0, 50},
                    kMax,
                    0.005f,
                    Perspective({0, 0, 0}),
                    Perspective({1, 0, 0}),
                    {0, 0, 100},
                    1e-3f},
        NearestCase{"AnchorAtTheAnchorCamera",
                    {1, 2, 3},
                    {4, 4, 4},
                    kMax,
                    kMin,
                    Perspective({1, 2, 3}),
                    Orthographic({1, 0, 0}),
                    {4, 4, 4},
                    0},
        // The lines meet at the anchor camera, from where no direction is defined.
        NearestCase{"PointAtTheAnchorCamera",
                    {0, 0, 5},
                    {3, 0, 0},
                    kMax,
                    kMin,
                    Perspective({0, 0, 0}),
                    Orthographic({1, 0, 0}),
                    {3, 0, 0},
                    0},
        // The lines meet at the origin, at right angles, 2000 from the target.
        NearestCase{"DistanceEqualToTheMaximum",
                    {0, 0, 5},
                    {0, 2000, 0},
                    2000,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Orthographic({0, 1, 0}),
                    {0, 0, 0},
                    0},
        NearestCase{"DistanceJustBeyondTheMaximum",
                    {0, 0, 5},
                    {0, 2000, 0},
                    std::nextafter(2000.0f, 0.0f),
                    kMin,
                    Orthographic({0, 0, 1}),
                    Orthographic({0, 1, 0}),
                    {0, 2000, 0},
                    0},
        // The distance counts from the target, not from the origin: a far model snaps as one at it.
        NearestCase{"FarFromTheOrigin",
                    {150000, 0, 5},
                    {150000, 7, 0},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Orthographic({0, 1, 0}),
                    {150000, 0, 0},
                    0},
        NearestCase{"AngleEqualToTheMinimum",
                    {2000, 0, 5},
                    {2000, 7, 0},
                    kMax,
                    std::acos(0.0f),
                    Orthographic({0, 0, 1}),
                    Orthographic({0, 1, 0}),
                    {2000, 0, 0},
                    0},
        NearestCase{"AngleJustBelowTheMinimum",
                    {2000, 0, 5},
                    {2000, 7, 0},
                    kMax,
                    std::nextafter(std::acos(0.0f), 4.0f),
                    Orthographic({0, 0, 1}),
                    Orthographic({0, 1, 0}),
                    {2000, 7, 0},
                    0},
        // Finite, but the arithmetic overflows into NaN, which must not come back as the point.
        NearestCase{"OverflowToNaN",
                    {0, 0, 0},
                    {0, 1, 0},
                    kMax,
                    kMin,
                    Orthographic({0, 0, 1}),
                    Perspective({2e19f, 0, 1e19f}),
                    {0, 1, 0},
                    0}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

// Two lines of sight that cross at kCrossing, the anchor point itself, the anchor line along -z, the
// target line turned from it by angle about y; so both views see the anchor and the crossing at that
// angle. Seen from the same side or from opposite sides, lines within the minimum angle of parallel have
// no well-defined crossing: the target comes back unchanged.
constexpr Point3 kCrossing{1, 2, -3};

Point3 Turned(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

TEST(NearestPointOnSightLine, FallsBackWithinTheMinimumAngleOfParallelOrAntiparallel) {
  constexpr float kPi = 3.14159265f;
  struct Case {
    float angle;  // radians between the two lines' directions
    bool crosses;
  };
  const Case cases[] = {{0.0f, false},        {0.03f, false},  {0.059f, false},      {0.061f, true},
                        {0.5f, true},         {kPi / 2, true}, {kPi - 0.061f, true}, {kPi - 0.059f, false},
                        {kPi - 0.03f, false}, {kPi, false}};
  for (const Case& c : cases) {
    const Point3 towardsAnchorCamera{0, 0, 1};
    const Point3 towardsTargetCamera = Turned(c.angle);
    const Point3 anchor = kCrossing;
    const Point3 target = kCrossing + 4.0f * towardsTargetCamera;
    struct Views {
      const char* kind;
      ViewSnapshot anchorView;
      ViewSnapshot targetView;
    };
    const Views views[] = {
        {"orthographic", Orthographic(towardsAnchorCamera), Orthographic(towardsTargetCamera)},
        {"perspective", Perspective(kCrossing + 10.0f * towardsAnchorCamera),
         Perspective(kCrossing + 10.0f * towardsTargetCamera)},
    };
    for (const Views& v : views) {
      const Point3 result = NearestPointOnSightLine(anchor, target, kMax, kMin, v.anchorView, v.targetView);
      const Point3 expected = c.crosses ? kCrossing : target;
      EXPECT_LE(Distance(result, expected), 1e-3f)
          << v.kind << " views " << c.angle << " rad apart: " << Text(result) << " expected "
          << Text(expected);
    }
  }
}

}  // namespace
