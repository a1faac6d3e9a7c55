/*
 * Steps three small helpers by hand: a character sequence read as picture numbers, a value that
 * swings between two limits, and a pop that grows, shrinks back and fades, with or without
 * floating upwards. One call stands for one frame, so the tests count calls and compare whole
 * series. For a sequence the order within a frame is GetFrame, IsLastFrame, NextFrame. A popper
 * gets its ratios and float settings before the pop, and each Update then takes it through the
 * states 1, 2 and 3.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/AnimDataClass.h"
#include "foundation/SpritePopperClass.h"
#include "foundation/ValueUpDownClass.h"

namespace {
// Frames shown over n frames: GetFrame, then NextFrame.
std::vector<int32_t> Frames(TAnimData& anim, int n, std::vector<bool>* last = nullptr) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) {
    out.push_back(anim.GetFrame());
    // Asked between GetFrame and NextFrame, so the flag belongs to the frame just stored.
    if (last) last->push_back(anim.IsLastFrame());
    anim.NextFrame();
  }
  return out;
}
}  // namespace

TEST(AnimData, LoopedSequenceSkipsItsLastCharacter) {
  TAnimData anim;
  anim.SetSeq("123");
  anim.Reset();
  std::vector<bool> last;
  // The characters 1, 2 and 3 stand for the frames 0, 1 and 2. A looped sequence goes back to its
  // start on reaching the last character, so the 3 only marks the end.
  EXPECT_EQ(Frames(anim, 6, &last), (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));
  for (bool b : last) EXPECT_FALSE(b);
}

TEST(AnimData, UnloopedSequenceHoldsItsLastCharacter) {
  TAnimData anim;
  anim.SetSeq("123");
  anim.Looped = false;
  anim.Reset();
  std::vector<int32_t> frames;
  std::vector<bool> last;
  for (int i = 0; i < 5; ++i) {
    frames.push_back(anim.GetFrame());
    last.push_back(anim.IsLastFrame());
    anim.NextFrame();
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 2, 2}));
  EXPECT_EQ(last, (std::vector<bool>{false, false, true, true, true}));
}

TEST(AnimData, LettersLowerCaseAndBlankFrame) {
  TAnimData anim;
  anim.SetSeq("aabb-z");
  EXPECT_EQ(anim.Seq(), "AABB-Z");
  anim.Looped = false;
  anim.Reset();
  // Letters count from A as 0, so Z is 25, and the dash is a blank frame reported as -999.
  EXPECT_EQ(Frames(anim, 7), (std::vector<int32_t>{0, 0, 1, 1, -999, 25, 25}));
  anim.Reset();
  EXPECT_EQ(anim.GetFrame(), 0);
  // GetFrame has put the position at 1, so four steps lead to 5, the dash.
  for (int i = 0; i < 4; ++i) anim.NextFrame();
  EXPECT_TRUE(anim.IsBlankFrame());
  EXPECT_EQ(anim.Position(), 5);

  anim.SetSeq("11223344455566677777-");
  anim.Reset();
  // Looped is still false here, so the dash at position 21 is held in the 22nd frame as well.
  std::vector<int32_t> frames = Frames(anim, 22);
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[19], 6);
  EXPECT_EQ(frames[20], -999);
  EXPECT_EQ(frames[21], -999);

  // The stored sequence is cut at 255 characters.
  anim.SetSeq(std::string(300, 'A'));
  EXPECT_EQ(anim.Seq().size(), 255u);
}

TEST(AnimData, GetFrameRaisesThePositionAndOneCharacterLoopsForEver) {
  TAnimData anim;
  EXPECT_EQ(anim.Position(), 0);
  // Without a Reset the position is still 0, and GetFrame raises it to 1 before it reads.
  EXPECT_EQ(anim.GetFrame(), 0);  // default "1"
  EXPECT_EQ(anim.Position(), 1);
  EXPECT_EQ(Frames(anim, 4), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(AnimData, EmptyOrShortenedSequenceReportsNoFrame) {
  TAnimData anim;
  anim.SetSeq("");
  anim.Reset();
  EXPECT_EQ(anim.GetFrame(), -999);
  EXPECT_TRUE(anim.IsBlankFrame());
  // An empty sequence is at its end at once, so an owner waiting for the end stops waiting.
  EXPECT_TRUE(anim.IsLastFrame());
  anim.NextFrame();
  EXPECT_EQ(anim.GetFrame(), -999);
  EXPECT_TRUE(anim.IsLastFrame());
  anim.Looped = false;
  // Stepping an empty sequence must change nothing, whether it is looped or not.
  anim.NextFrame();
  EXPECT_EQ(anim.GetFrame(), -999);
  EXPECT_TRUE(anim.IsLastFrame());

  // A shorter sequence written without a reset: the old position lies past its end.
  anim.SetSeq("ABCDEFGH");
  anim.Looped = false;
  anim.Reset();
  for (int i = 0; i < 7; ++i) anim.NextFrame();
  // SetSeq leaves the position alone, so it now lies well beyond the two characters, and GetFrame
  // must answer -999 instead of reading there.
  anim.SetSeq("AB");
  EXPECT_EQ(anim.GetFrame(), -999);
}

TEST(ValueUpDown, BouncesBetweenItsLimits) {
  TValueUpDown v;
  v.Init(0, 90, 8, 24);
  std::vector<float> values;
  for (int i = 0; i < 19; ++i) {
    v.Step();
    values.push_back(v.Value);
  }
  // The value rises by 8 and falls by 24. The first step after Init shows the minimum itself, and
  // both ends are clamped: 88 + 8 gives 90, and 18 - 24 gives 0.
  std::vector<float> expected = {0,  8,  16, 24, 32, 40, 48, 56, 64, 72,
                                 80, 88, 90, 66, 42, 18, 0,  8,  16};
  EXPECT_EQ(values, expected);
}

TEST(ValueUpDown, RangeClampsOnlyTheOutput) {
  TValueUpDown v;
  v.Init(1, 1.2f, 0.01f, 0.01f);
  // The raw value still travels up to 1.2 and back, so Value rests at 1.1 for several frames in
  // each swing.
  v.SetRangeMax(1.1f);
  float highestRaw = 0;
  int framesOnClamp = 0;
  for (int i = 0; i < 200; ++i) {
    v.Step();
    EXPECT_LE(v.Value, 1.1f);
    if (v.RawValue() > highestRaw) highestRaw = v.RawValue();
    if (v.Value == 1.1f) ++framesOnClamp;
  }
  // An exact comparison works although steps of 0.01 are not exact in a float, because the raw
  // value is set to the limit when it would pass it.
  EXPECT_EQ(highestRaw, 1.2f);
  EXPECT_GT(framesOnClamp, 5);
}

TEST(ValueUpDown, ResetStartsUpwardsFromMin) {
  TValueUpDown v;
  v.Init(0, 100, 10, 5);
  v.Reset();
  for (int i = 0; i < 12; ++i) v.Step();  // up to 100, then down to 95
  ASSERT_FALSE(v.GoingUp());
  v.Reset();
  EXPECT_EQ(v.Value, 0);
  // The first step after Reset moves at once, unlike the one after Init, which shows the minimum
  // for a frame.
  v.Step();
  EXPECT_EQ(v.Value, 10);
}

TEST(ValueUpDown, GetIntValueRoundsHalfToEven) {
  TValueUpDown v;
  v.Value = 2.5f;
  EXPECT_EQ(v.GetIntValue(), 2);
  v.Value = 3.5f;
  EXPECT_EQ(v.GetIntValue(), 4);
  v.Value = -0.6f;
  EXPECT_EQ(v.GetIntValue(), -1);
}

TEST(SpritePopper, EnergyBonusPopFrameByFrame) {
  TSpritePopper p;
  // Starts at 0.65, grows by 0.2 to the peak of 1.2 and shrinks by 0.1 to the resting 1.0. The
  // third step would give 1.25 and is clamped to 1.2, which also switches to state 2.
  p.SetRatios(0.65, 1.0, 1.2, 0.2, 0.1);
  // Floats 2 pixels a frame once the pop is over, and fades by 4 down to 80. The frame that
  // reaches state 3 already floats, but its alpha is still 255.
  p.SetFloat(ftAfterPop, 2, 80, 4);
  p.PopAt(TPoint{100, 200});
  struct Frame {
    double ratio;
    int state;
    int y;
    int alpha;
  } frames[] = {{0.85, 1, 200, 255}, {1.05, 1, 200, 255}, {1.2, 2, 200, 255}, {1.1, 2, 200, 255},
                {1.0, 3, 198, 255},  {1.0, 3, 196, 251},  {1.0, 3, 194, 247}};
  for (const Frame& f : frames) {
    p.Update();
    EXPECT_NEAR(p.Ratio, f.ratio, 1e-12);
    EXPECT_EQ(p.State, f.state);
    EXPECT_EQ(p.Position.Y, f.y);
    EXPECT_EQ(p.Position.X, 100);
    EXPECT_EQ(p.Alpha, f.alpha);
    EXPECT_TRUE(p.Started);
  }
  EXPECT_EQ(p.Ratio, 1.0);  // the limits are reached exactly
  // Two fade frames, 251 and 247, were already counted in the table above. The whole way is 175,
  // which at 4 a frame takes 43.75 and so 44 frames, the last one clamped to 80.
  int fadeFrames = 2;
  while (!p.Finished && fadeFrames < 100) {
    p.Update();
    ++fadeFrames;
  }
  EXPECT_EQ(fadeFrames, 44);  // 255 down to 80 by 4
  EXPECT_EQ(p.Alpha, 80);
  p.Update();
  EXPECT_EQ(p.Alpha, 80);
  // A finished popper stays active; only the fade has ended.
  EXPECT_TRUE(p.IsActive());
}

TEST(SpritePopper, DefaultPopTimings) {
  TSpritePopper p;
  p.Pop();
  int grow = 0, shrink = 0, fade = 0;
  // The frame that reaches the peak also changes the state, so it still counts as growth.
  while (p.State == 1) {
    p.Update();
    ++grow;
  }
  while (p.State == 2) {
    p.Update();
    ++shrink;
  }
  while (!p.Finished && fade < 100) {
    p.Update();
    ++fade;
  }
  EXPECT_EQ(grow, 20);
  EXPECT_EQ(shrink, 20);
  EXPECT_EQ(fade, 25);
  EXPECT_EQ(p.Position.Y, 0);  // ftNone never floats
}

TEST(SpritePopper, DelayedPopWaitsThenFiresOnce) {
  TSpritePopper p;
  int fired = 0;
  p.OnDelayedPopHappens = [&] { ++fired; };
  p.PopDelayed(500);
  for (int i = 0; i < 16; ++i) {
    p.Update();
    EXPECT_EQ(p.Ratio, 1.0);
    EXPECT_FALSE(p.Started);
  }
  EXPECT_EQ(fired, 0);
  p.Update();
  // The timer is held at the delay even where the last frame interval would carry it past 500. The
  // same Update also makes the first growth step.
  EXPECT_EQ(p.DelayTimer, 500);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(p.Ratio, 1.01, 1e-12);
  p.Update();
  EXPECT_EQ(fired, 1);

  TSpritePopper q;
  int qFired = 0;
  q.OnDelayedPopHappens = [&] { ++qFired; };
  q.PopDelayedAt(TPoint{5, 6}, 0);
  q.Update();
  EXPECT_NEAR(q.Ratio, 1.01, 1e-12);
  // A delay of 0 pops directly, so the event for delayed pops stays silent.
  EXPECT_EQ(qFired, 0);
}

TEST(SpritePopper, FloatsRightAwayAndRestartsOnANewPop) {
  TSpritePopper p;
  p.SetFloat(ftRightAway, 3, 60, 8);
  p.PopAt(TPoint{0, 50});
  p.Update();
  p.Update();
  // Two frames of 3 pixels lead from 50 to 44 while the popper is still growing.
  EXPECT_EQ(p.Position.Y, 44);
  p.SetOpacity(0.5);
  // The new pop must wipe the half opacity and the distance floated so far, as well as the ratio
  // and state.
  p.PopAt(TPoint{1, 2});
  EXPECT_EQ(p.State, 1);
  EXPECT_EQ(p.Ratio, 1.0);
  EXPECT_EQ(p.Opacity, 1.0);
  EXPECT_EQ(p.Position.Y, 2);
  p.Reset();
  EXPECT_FALSE(p.IsActive());
  // After Reset an Update has nothing to move, so the ratio stays at 1.0.
  p.Update();
  EXPECT_EQ(p.Ratio, 1.0);
}
