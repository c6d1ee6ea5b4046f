/*
 * Checks animation curves at three levels: sampling between and outside the keys, the message that
 * points at a malformed key, and loading a curve from JSON. The table-driven tests build curves in
 * code and compare sampled values with hand-computed ones. The last test reads a curve through the
 * CurvesStorage singleton, which needs a TestWorld set up first.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/utils/curves_storage.h"
#include "engine/animation/animation_curve.h"
#include "engine/assets/json_field_loader.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::AnimationCurve;
using engine::CurveWrapMode;

TEST(AnimationCurveTest, HermiteSegments) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  struct Case {
    const char* name;
    // The table keeps references, so line and ease must be declared before it and outlive the
    // loop.
    const AnimationCurve& curve;
    float time;
    float expected;
  };
  // The line rises 4 over 2 seconds, so time 0.5 gives 1. The ease follows 3t² - 2t³, so 0.25
  // gives 0.1875 - 0.03125 = 0.15625.
  const Case cases[] = {
      {"line start", line, 0.0f, 0.0f},
      {"line middle", line, 0.5f, 1.0f},
      {"line end", line, 2.0f, 4.0f},
      {"ease middle", ease, 0.5f, 0.5f},
      {"ease is smoothstep", ease, 0.25f, 0.15625f},
      {"clamped before", line, -3.0f, 0.0f},
      {"clamped after", line, 9.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5);
  }
}

TEST(AnimationCurveTest, WrapModes) {
  AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);  // value = time - 1 inside
  struct Case {
    const char* name;
    CurveWrapMode pre, post;
    float time;
    float expected;
  };
  // The keys span times 1 to 3, a length of 2. Looping 7.5 gives an offset of 6.5, which leaves
  // 0.5 after three spans. Ping-pong at 4 has offset 3 and is mirrored to 1, while at 6 the offset
  // 5 is one full out-and-back of 4 plus 1.
  const Case cases[] = {
      {"loop after", CurveWrapMode::Clamp, CurveWrapMode::Loop, 4.0f, 1.0f},
      {"loop long after", CurveWrapMode::Clamp, CurveWrapMode::Loop, 7.5f, 0.5f},
      {"loop before", CurveWrapMode::Loop, CurveWrapMode::Clamp, 0.5f, 1.5f},
      {"ping-pong after runs back", CurveWrapMode::Clamp, CurveWrapMode::PingPong, 4.0f, 1.0f},
      {"ping-pong two spans on is forward again", CurveWrapMode::Clamp, CurveWrapMode::PingPong, 6.0f, 1.0f},
      {"ping-pong before", CurveWrapMode::PingPong, CurveWrapMode::Clamp, 0.0f, 1.0f},
      {"inside ignores wrap", CurveWrapMode::Loop, CurveWrapMode::Loop, 2.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5);
  }
}

TEST(AnimationCurveTest, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_EQ(AnimationCurve({{2.0f, 7.0f, 0, 0}}).Evaluate(-5.0f), 7.0f);
  // An infinite outgoing tangent turns the segment into a step: the left value holds right up to
  // the next key, which takes over exactly at its own time.
  const AnimationCurve stepped({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
  EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
  EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(NAN), 0.0f) << "a NaN time gives the first value";
}

TEST(AnimationCurveTest, CheckNamesTheBadKey) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    std::string fragment;  // "" = sound
  };
  // The fragment carries the zero-based index of the offending key. For keys out of order or at
  // equal times that is the later one of the two, so times must strictly increase. An infinite
  // tangent is accepted as a step, but an infinite value or a NaN tangent is not.
  const Case cases[] = {
      {"empty", AnimationCurve(), ""},
      {"sound", AnimationCurve::EaseInOut(0, 0, 1, 1), ""},
      {"stepped keys are fine", AnimationCurve({{0, 0, 0, INFINITY}, {1, 1, 0, 0}}), ""},
      {"out of order", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {0.5f, 0, 0, 0}}), "key 2"},
      {"same time twice", AnimationCurve({{0, 0, 0, 0}, {0, 1, 0, 0}}), "key 1"},
      {"infinite value", AnimationCurve({{0, INFINITY, 0, 0}}), "key 0"},
      {"NaN tangent", AnimationCurve({{0, 0, 0, 0}, {1, 1, NAN, 0}}), "key 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = c.curve.Check();
    if (c.fragment.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.fragment), std::string::npos) << problem;
    }
  }
}

TEST(AnimationCurveTest, LoadsFromDataWithNamedWrapModes) {
  AnimationCurve curve;
  engine::JsonFieldLoader loader("curve.json", nullptr, nullptr);
  loader.LoadRecord(nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 1, "outTangent": 2},
                                                     {"time": 1, "value": 3, "inTangent": 2}],
                                            "postWrapMode": "PingPong"})"),
                    "fields", curve);
  EXPECT_EQ(loader.ErrorCount(), 0);
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.keys[0].outTangent, 2.0f);
  EXPECT_EQ(curve.postWrapMode, CurveWrapMode::PingPong);
  // Time 1.5 is mirrored to 0.5. With both tangents at 2 the segment from 1 to 3 is straight, so
  // its middle is 2.
  EXPECT_NEAR(curve.Evaluate(1.5f), 2.0f, 1e-5);
}

TEST(CurvesStorageTest, ShippedPingPongGoesOutAndBack) {
  testing_support::TestWorld world;
  // The capture opens before Instance() is called, so whatever that call logs is counted.
  testing_support::ScopedLogCapture capture;
  const AnimationCurve& pingPong = CurvesStorage::Instance().PingPong;
  EXPECT_EQ(capture.Errors(), 0);
  EXPECT_EQ(capture.Warnings(), 0);
  EXPECT_EQ(pingPong.Check(), "");
  EXPECT_NEAR(pingPong.Evaluate(0.0f), 0.0f, 1e-5);
  EXPECT_NEAR(pingPong.Evaluate(0.5f), 1.0f, 1e-5);
  EXPECT_NEAR(pingPong.Evaluate(1.0f), 0.0f, 1e-5);
  EXPECT_NEAR(pingPong.Evaluate(0.25f), pingPong.Evaluate(0.75f), 1e-5);
}

}  // namespace
