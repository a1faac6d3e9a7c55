/*
 * Keeps one frame per board tile and moves it through its states. SetFrames places the frames
 * parked and unseen, FlyIn sends them from the centre to their tiles, HitFrames wears them down,
 * and FlyOut returns them to the centre, where they are parked again. These calls only set state
 * and targets; Draw, called once per frame, does the moving, the trail and the spinning. State 0
 * means that the tile has no frame, whatever its other fields hold.
 */
#include "board/LockerFramesClass.h"

#include <vector>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

// Level keeps its old value here, which is why FindFramePos tests State as well as Level.
void TLockerFrames::Clear() {
  for (auto& col : frames_)
    for (auto& f : col) {
      f.State = 0;
      f.Angle = 0;
    }
  spinTimer_ = 0;
}

void TLockerFrames::SetFrames(const TTileByteMask& Frames) {
  Clear();
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      const uint8_t level = Frames(x, y);
      if (level == 0) continue;
      TFrame& f = frames_[x - 1][y - 1];
      f.Level = level;
      f.State = 4;
      f.X = Place.TileLeft(x) + FrameAdjustX;
      f.Y = Place.TileTop(y) + FrameAdjustY;
      for (auto& h : f.History) h = TDoublePoint{f.X, f.Y};
    }
}

void TLockerFrames::StartFlight(TFrame& f, double fromX, double fromY, double toX, double toY,
                                int maxStep) {
  f.X = fromX;
  f.Y = fromY;
  f.TargetX = toX;
  f.TargetY = toY;
  StepsTowardsD(TDoublePoint{fromX, fromY}, TDoublePoint{toX, toY}, maxStep, f.Step);
  // The trail starts where the flight starts.
  for (auto& h : f.History) h = TDoublePoint{fromX, fromY};
}

void TLockerFrames::FlyIn() {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TFrame& f = frames_[x - 1][y - 1];
      if (f.State == 0) continue;
      f.State = 1;
      StartFlight(f, CenterPosX, CenterPosY, Place.TileLeft(x) + FrameAdjustX,
                  Place.TileTop(y) + FrameAdjustY, 23);
    }
}

// The flight starts at the current position, so a frame still on its way in turns round where it
// is.
void TLockerFrames::FlyOut() {
  for (auto& col : frames_)
    for (auto& f : col) {
      if (f.State == 0) continue;
      f.State = 3;
      StartFlight(f, f.X, f.Y, CenterPosX, CenterPosY, 30);
    }
}

void TLockerFrames::HitFrames(const TSimpleObjectArray& AFramesToRemove) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TFrame& f = frames_[x - 1][y - 1];
      if (!AFramesToRemove(x, y) || f.State == 0) continue;
      // The event gets the level from before the hit, while the frame already holds the new one. A
      // level 2 frame reports 2 and stays at level 1; the next hit reports 1 and removes it.
      const uint8_t before = f.Level;
      if (f.Level > 0) f.Level -= 1;
      if (f.Level == 0) f.State = 0;
      if (OnLockerFrameEffectRequest) OnLockerFrameEffectRequest(TPoint{x, y}, before);
    }
}

// Searches row by row, first only from column 6 and row 5 on, then the whole board. With frames at
// (2, 1) and (6, 5) the result is (6, 5). Parked frames count too; (0, 0) goes with false.
bool TLockerFrames::FindFramePos(TPoint& TilePos) const {
  for (int y = 5; y <= kBoardRows; ++y)
    for (int x = 6; x <= kBoardCols; ++x)
      if (frames_[x - 1][y - 1].Level > 0 && frames_[x - 1][y - 1].State != 0) {
        TilePos = TPoint{x, y};
        return true;
      }
  for (int y = 1; y <= kBoardRows; ++y)
    for (int x = 1; x <= kBoardCols; ++x)
      if (frames_[x - 1][y - 1].Level > 0 && frames_[x - 1][y - 1].State != 0) {
        TilePos = TPoint{x, y};
        return true;
      }
  TilePos = TPoint{0, 0};
  return false;
}

void TLockerFrames::Draw() {
  if (!Visible) return;
  spinTimer_ += FrameInterval;
  if (spinTimer_ >= RotaterInterval) {
    spinTimer_ = 0;
    if (R(RotaterOnePerXProb) == 0) {
      std::vector<TFrame*> candidates;
      for (auto& col : frames_)
        for (auto& f : col)
          if (f.State != 0 && f.Angle == 0) candidates.push_back(&f);
      // Angle 0 means not spinning, so a spin starts one step below the full turn. With a step of
      // 12 it begins at 348 and is drawn turned 29 times, down to 12, before it reaches 0.
      if (!candidates.empty())
        candidates[R(static_cast<int32_t>(candidates.size()))]->Angle =
            static_cast<float>(360 - RotationAngleStep);
    }
  }
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TFrame& f = frames_[x - 1][y - 1];
      if (f.State == 0 || f.State == 4) continue;
      if (f.State == 1 || f.State == 3) {
        MoveTowardsPoint(f.X, f.Y, f.Step.X, f.Step.Y, f.TargetX, f.TargetY);
        // The exact comparison relies on MoveTowardsPoint ending on the target itself and not just
        // near it.
        if (f.X == f.TargetX && f.Y == f.TargetY) f.State = f.State == 1 ? 2 : 4;
      }
      // Shifted from the oldest entry down, so that no position is overwritten before it is
      // copied. At rest the two newest entries become equal, which ends the trail.
      for (int i = kHistory - 1; i > 0; --i) f.History[i] = f.History[i - 1];
      f.History[0] = TDoublePoint{f.X, f.Y};
      if (f.State != 4) {
        if (!SameDoublePoint(f.History[0], f.History[1])) {
          static const int32_t kTrailAlpha[3] = {120, 90, 60};
          for (int i = 1; i <= 3; ++i)
            DrawFrameEx(OmgImgList, "BrownTile", RoundHalfEven(f.History[i].X),
                        RoundHalfEven(f.History[i].Y), 0, 0, 0, 1, 1, 255, 255, 255,
                        kTrailAlpha[i - 1], 0, 2);
        }
        // Level adds 1 and the upgraded kind adds 2: an upgraded frame of level 2 uses picture 3,
        // a standard one of level 1 picture 0.
        const int32_t frame = (f.Level >= 2 ? 1 : 0) + (TileKind == tkUpgraded ? 2 : 0);
        const float scale = f.Angle != 0 ? 1.2f : 1.0f;
        DrawFrameEx(OmgImgList, "BrownTile", RoundHalfEven(f.X), RoundHalfEven(f.Y), f.Angle, 0.5f,
                    0.5f, scale, scale, 255, 255, 255, 255, frame);
      }
      if (f.Angle != 0) {
        f.Angle -= static_cast<float>(RotationAngleStep);
        if (f.Angle < 0) f.Angle = 0;
      }
    }
}
