/*
 * Moves an item frame by frame from a tile's corner to the target, reporting each rounded position
 * and finally its arrival.
 */
#include "tools/FlowingToolClass.h"

#include "board/BoardGeometry.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

void TFlowingTool::StartFromTile(TPoint TilePos, int32_t ToolIdx) {
  if (flying_) {
    // Arriving first keeps the interrupted item's use from being lost, and OnArrive still sees
    // that item's toolIdx_.
    flying_ = false;
    if (OnArrive) OnArrive();
  }
  toolIdx_ = ToolIdx;
  pos_ = TDoublePoint{double(Place.Left + (TilePos.X - 1) * 52),
                      double(Place.Top + (TilePos.Y - 1) * 52)};
  StepsTowardsD(pos_, TDoublePoint{double(TargetPosX), double(TargetPosY)}, 40, step_);
  flying_ = true;
}

void TFlowingTool::Update() {
  if (!flying_) return;
  MoveTowardsPoint(pos_.X, pos_.Y, step_.X, step_.Y, TargetPosX, TargetPosY);
  if (OnPosUpdate) OnPosUpdate(TPoint{RoundHalfEven(pos_.X), RoundHalfEven(pos_.Y)});
  if (pos_.X == TargetPosX && pos_.Y == TargetPosY) {
    flying_ = false;
    if (OnArrive) OnArrive();
  }
}
