// Snapshots, camera poses and screen conversions as scene value calls, against a recording stand-in for
// MQScene_FloatValue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "geometry/SceneConversions.h"
#include "geometry/ViewSnapshot.h"
#include "host/HostFunctions.h"

namespace {

// Checks the scene helpers by swapping the global host function table for one whose only set entry
// is a fake. The fixture installs that table and points `fake` at its own FakeScene, so a helper
// called in a test lands in FakeFloatValue. That function logs the call, then answers from the
// values the test has prepared. Tests compare both the results and the logged sequence, so an
// added, dropped or reordered host call fails them.
struct SceneCall {
  int type;
  std::vector<float> values;  // what the call was given (writes and conversions)
};

// Answers reads from `readable` (value id -> floats) and conversions from `converted` (output floats);
// records every call.
struct FakeScene {
  std::map<int, std::vector<float>> readable;
  std::vector<float> converted = {0, 0, 0};
  std::vector<SceneCall> calls;
};
FakeScene* fake = nullptr;

// Gives the length of the buffer that goes with each value id, which the fake needs because the
// host call passes a bare pointer. Too large a count here would read past the caller's array.
int FloatCount(int type) {
  switch (type) {
    case kSceneFieldOfView:
    case kSceneSetFieldOfView:
      return 1;
    case kSceneSetLookAt:
    case kSceneWorldToScreen:
    case kSceneScreenToWorld:
      return 6;
    default:
      return 3;
  }
}

void MQ_CALL FakeFloatValue(MQScene, int type, float* values) {
  // Logged before anything is written back, so a conversion's record shows its output half as the
  // caller passed it in.
  fake->calls.push_back({type, std::vector<float>(values, values + FloatCount(type))});
  if (type == kSceneWorldToScreen || type == kSceneScreenToWorld) {
    // The first three floats are the input and stay untouched. `converted` may hold at most three
    // values, since the buffer has six.
    std::copy(fake->converted.begin(), fake->converted.end(), values + 3);
  } else if (fake->readable.count(type) != 0) {
    // An id missing from `readable`, such as the ids that set a value, leaves the buffer as it
    // was.
    std::copy(fake->readable[type].begin(), fake->readable[type].end(), values);
  }
}

std::vector<int> Types(const std::vector<SceneCall>& calls) {
  std::vector<int> types;
  for (const SceneCall& call : calls) {
    types.push_back(call.type);
  }
  return types;
}

// Yields a non-null handle that is only passed along; the fake ignores it and never dereferences
// it.
MQScene AScene() {
  static int token;
  return reinterpret_cast<MQScene>(&token);
}

class SceneValues : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = host;
    // Starting from an empty table keeps entries of the saved one out of the test.
    host = HostFunctions{};
    host.MQScene_FloatValue = FakeFloatValue;
    fake = &scene;
    scene.readable = {{kSceneCameraPosition, {4, 5, 6}},
                      {kSceneCameraAngle, {0.25f, -1.5f, 3}},
                      {kSceneLookAt, {1, 1, 1}},
                      {kSceneFieldOfView, {0.8f}}};
  }
  void TearDown() override {
    fake = nullptr;
    host = saved_;
  }

  FakeScene scene;

 private:
  HostFunctions saved_;
};

TEST_F(SceneValues, OnlyAnExactZeroFieldOfViewIsOrthographic) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Negative zero compares equal to zero, so it counts as orthographic too.
  for (float fieldOfView : {0.0f, -0.0f}) {
    scene.calls.clear();
    scene.readable[kSceneFieldOfView] = {fieldOfView};
    const ViewSnapshot view = CaptureViewSnapshot(AScene());
    EXPECT_TRUE(view.orthographic) << fieldOfView;
    EXPECT_EQ(view.sight, (Point3{3, 4, 5})) << fieldOfView;  // camera position - look-at point
    // The look-at point is read only in the orthographic case, where the sight is a difference of
    // two points.
    EXPECT_EQ(Types(scene.calls), (std::vector<int>{kSceneFieldOfView, kSceneLookAt, kSceneCameraPosition}));
  }
  // A negative, a tiny and a NaN value all differ from zero, so each gives a perspective view.
  for (float fieldOfView : {0.8f, -0.5f, 1e-30f, kNaN}) {
    scene.calls.clear();
    scene.readable[kSceneFieldOfView] = {fieldOfView};
    const ViewSnapshot view = CaptureViewSnapshot(AScene());
    EXPECT_FALSE(view.orthographic) << fieldOfView;
    EXPECT_EQ(view.sight, (Point3{4, 5, 6})) << fieldOfView;  // the camera position
    EXPECT_EQ(Types(scene.calls), (std::vector<int>{kSceneFieldOfView, kSceneCameraPosition}));
  }
}

TEST_F(SceneValues, PoseReadsAndWritesBackWithTheUpVector) {
  const CameraPose pose = CaptureCameraPose(AScene());
  EXPECT_EQ(Types(scene.calls),
            (std::vector<int>{kSceneCameraPosition, kSceneLookAt, kSceneCameraAngle, kSceneFieldOfView}));
  EXPECT_EQ(pose.position, (Point3{4, 5, 6}));
  EXPECT_EQ(pose.lookAt, (Point3{1, 1, 1}));
  EXPECT_EQ(pose.angle, (Point3{0.25f, -1.5f, 3}));
  EXPECT_EQ(pose.fieldOfView, 0.8f);

  scene.calls.clear();
  RestoreCameraPose(AScene(), pose);
  // Asserted, not expected, because the lines below index four recorded calls.
  ASSERT_EQ(Types(scene.calls), (std::vector<int>{kSceneSetCameraPosition, kSceneSetLookAt,
                                                  kSceneSetCameraAngle, kSceneSetFieldOfView}));
  EXPECT_EQ(scene.calls[0].values, (std::vector<float>{4, 5, 6}));
  // The look-at point is followed by the up vector (0, 1, 0), which the pose itself was not given.
  EXPECT_EQ(scene.calls[1].values, (std::vector<float>{1, 1, 1, 0, 1, 0}));
  EXPECT_EQ(scene.calls[2].values, (std::vector<float>{0.25f, -1.5f, 3}));
  EXPECT_EQ(scene.calls[3].values, (std::vector<float>{0.8f}));
}

TEST_F(SceneValues, ConversionsPassTheInputFirstAndReadTheOutputAfterIt) {
  scene.converted = {7, 8, 9};
  EXPECT_EQ(ScreenToWorld(AScene(), 10.5f, 20, 0.25f), (Point3{7, 8, 9}));
  const ScreenPoint screen = WorldToScreen(AScene(), {1, 2, 3});
  EXPECT_EQ(screen.x, 7);
  EXPECT_EQ(screen.y, 8);
  EXPECT_EQ(screen.depth, 9);
  EXPECT_EQ(PickPoint(AScene(), 31, 17), (Point3{7, 8, 9}));
  ASSERT_EQ(Types(scene.calls),
            (std::vector<int>{kSceneScreenToWorld, kSceneWorldToScreen, kSceneScreenToWorld}));
  // The trailing zeros show that the output half was cleared before the call.
  EXPECT_EQ(scene.calls[0].values, (std::vector<float>{10.5f, 20, 0.25f, 0, 0, 0}));
  EXPECT_EQ(scene.calls[1].values, (std::vector<float>{1, 2, 3, 0, 0, 0}));
  // A pick is a screen-to-world conversion at depth 0.001.
  EXPECT_EQ(scene.calls[2].values, (std::vector<float>{31, 17, 0.001f, 0, 0, 0}));
}

TEST_F(SceneValues, ANullSceneIsNeverHandedToTheHost) {
  const ViewSnapshot view = CaptureViewSnapshot(nullptr);
  CaptureCameraPose(nullptr);
  RestoreCameraPose(nullptr, CameraPose{});
  // With no scene the result is the zero point, not the fake's prepared output.
  EXPECT_EQ(ScreenToWorld(nullptr, 1, 2, 0.5f), Point3{});
  WorldToScreen(nullptr, {1, 2, 3});
  PickPoint(nullptr, 1, 2);
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_EQ(view.sight, Point3{});
}

}  // namespace
