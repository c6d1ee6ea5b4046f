/*
 * Checks the easing functions as pure maths, with no world or tween involved: each test feeds
 * times to EaseProgress and compares the result. One table holds the eases for the checks on the
 * end points, a second groups them into in, out and in-out families whose curves must agree with
 * each other, and a third pins sample values. The family test compares curves only among
 * themselves, so the pinned values are what tie them to an absolute shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::EaseProgress;

struct EaseCase {
  const char* name;
  Ease ease;
};

// Built once on first use and returned by reference. A new ease belongs in this table as well as
// in the enum.
const std::vector<EaseCase>& AllEases() {
  static const std::vector<EaseCase> cases = {
      {"Linear", Ease::Linear},
      {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
      {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
      {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
      {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
      {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
      {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
      {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
      {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
      {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
  };
  return cases;
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Compares the row count with the enum: 1 linear ease plus 10 families of 3 gives 31. This
  // relies on the enumerators counting up from 0 and on InOutBounce staying the last one.
  ASSERT_EQ(AllEases().size(), static_cast<size_t>(Ease::InOutBounce) + 1) << "an ease is missing from the table";
  for (const EaseCase& c : AllEases()) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(EaseProgress(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseProgress(c.ease, 1.0f), 1.0f, 1e-6f);
    // Outside 0..1 the time is clamped, so the ends hold.
    EXPECT_NEAR(EaseProgress(c.ease, -0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseProgress(c.ease, 1.5f), 1.0f, 1e-6f);
  }
}

TEST(TweenEase, FamiliesAreMirrorImagesAndInOutPassesTheMiddle) {
  struct Family {
    const char* name;
    Ease in, out, inOut;
    bool squeezed;  // back and elastic retune their in-out constants
  };
  const Family families[] = {
      {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    EXPECT_NEAR(EaseProgress(f.inOut, 0.5f), 0.5f, 1e-5f);
    // The times lie on both sides of 0.5, so both halves of the in-out formula below are used.
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
      SCOPED_TRACE(t);
      // The out curve is the in curve turned half a circle about the middle. For Quad at 0.3, out
      // gives 0.51 and 1 - in(0.7) is 1 - 0.49.
      EXPECT_NEAR(EaseProgress(f.out, t), 1.0f - EaseProgress(f.in, 1.0f - t), 1e-5f);
      if (!f.squeezed) continue;
      // In-out is the in curve squeezed into the first half and the out curve into the second.
      const float expected = t < 0.5f ? EaseProgress(f.in, 2.0f * t) / 2.0f
                                      : 0.5f + EaseProgress(f.out, 2.0f * t - 1.0f) / 2.0f;
      EXPECT_NEAR(EaseProgress(f.inOut, t), expected, 1e-4f);
    }
  }
}

TEST(TweenEase, KnownValuesPinTheCurvesShape) {
  struct Case {
    const char* name;
    Ease ease;
    float time;
    float progress;
  };
  // Some rows can be worked out by hand: in sine is 1 - cos(45°), in expo is 2^-5, and out elastic
  // is 1 + 2^-1 * sin(30°). The two back rows mirror each other, as 1 + 0.08019 at 0.7 answers
  // -0.08019 at 0.3.
  const Case cases[] = {
      {"linear is the identity", Ease::Linear, 0.3f, 0.3f},
      {"in quad squares", Ease::InQuad, 0.5f, 0.25f},
      {"out quad", Ease::OutQuad, 0.5f, 0.75f},
      {"in cubic", Ease::InCubic, 0.5f, 0.125f},
      {"in sine", Ease::InSine, 0.5f, 0.29289f},
      {"in expo", Ease::InExpo, 0.5f, 0.03125f},
      {"in back dips below zero", Ease::InBack, 0.3f, -0.08019f},
      {"out back overshoots one", Ease::OutBack, 0.7f, 1.08019f},
      {"out bounce first landing", Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {"out elastic overshoots", Ease::OutElastic, 0.1f, 1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tolerance allows for expected values rounded to five decimals.
    EXPECT_NEAR(EaseProgress(c.ease, c.time), c.progress, 1e-4f);
  }
}

TEST(TweenEase, DefaultIsOutQuadAndNanTimeReadsAsStart) {
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
  // Exact comparison also catches a NaN that slips through, since NaN equals nothing.
  EXPECT_EQ(EaseProgress(Ease::OutCubic, std::nanf("")), 0.0f);
}

}  // namespace
