// A picking-tool item found on the board, flying from its tile to its tool's hanging place,
// where it adds one use.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;
struct TBoardPlace;

using TFlowingToolsPosUpdate = std::function<void(TPoint APos)>;

class TFlowingTool {
 public:
  TFlowingTool(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  int32_t TargetPosX = 48, TargetPosY = 186;
  int32_t PosAdjustX = -4, PosAdjustY = -8;

  TNotifyEvent OnArrive;
  TFlowingToolsPosUpdate OnPosUpdate;

  // A flight still running arrives first.
  void StartFromTile(TPoint TilePos, int32_t ToolIdx);
  void Update();
  // Ends a flight without arriving.
  void Stop() { flying_ = false; }

  bool Flying() const { return flying_; }
  TDoublePoint Pos() const { return pos_; }
  int32_t ToolIdx() const { return toolIdx_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool flying_ = false;
  TDoublePoint pos_, step_;
  int32_t toolIdx_ = 0;
};
