// Forward declarations for the round-play members of TFormMain (round/UMainRoundMembers.inc).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/BoardDataClass.h"
#include "foundation/GameSceneClass.h"
#include "foundation/GeneralDataClass.h"
#include "round/GameCommentClass.h"

class TTubeTimer;
class TObjectiveInfo;
class TResultMedal;
class TResultStats;
class TMannaEnergy;
class TBuySlots;

// Deletes the round's components where their types are complete (round/UMainRound.cpp), so
// UMain.h needs only these declarations.
struct TRoundDelete {
  void operator()(TGameComment* p) const;
  void operator()(TTubeTimer* p) const;
  void operator()(TObjectiveInfo* p) const;
  void operator()(TResultMedal* p) const;
  void operator()(TResultStats* p) const;
  void operator()(TMannaEnergy* p) const;
  void operator()(TBuySlots* p) const;
};
template <class T>
using TRoundPtr = std::unique_ptr<T, TRoundDelete>;
