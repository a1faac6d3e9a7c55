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

// Lets a header own the round's components through smart pointers while knowing them by name
// alone. TRoundPtr joins std::unique_ptr to TRoundDelete, whose call operators are declared here
// but defined elsewhere, so code that destroys or resets such a pointer does not need the
// component's full type. The pointer's type selects the operator, so a new component needs a
// forward declaration, an overload here and a matching definition.
class TTubeTimer;
class TObjectiveInfo;
class TResultMedal;
class TResultStats;
class TMannaEnergy;
class TBuySlots;
class TGameBoard;
class TSwapEffect;
class TGroupedElementsEffect;
class TFallingElements;
class TFlowingElements;
class TElementGather;
class TCombos;
class TCombosConveyer;
class TLockerFrames;
class TChainLockEffect;
class TBoardBorder;
class TLockerFiller;
class TOpeningLockers;
class TLockerPieces;
class TShuffleAwayEffect;
class TLockersAwayEffect;
class TLostBoardEffect;
class TInfoDigit;
struct TLevelFileRecord;
class TCrawlingSpiders;
class TWebEffect;
class TUniBubbleEffect;

// Deletes the round's components where their types are complete (round/UMainRound.cpp), so
// UMain.h needs only these declarations.
struct TRoundDelete {
  // unique_ptr calls its deleter for non-null pointers only, so a TRoundPtr never passes null to
  // these overloads.
  void operator()(TGameComment* p) const;
  void operator()(TTubeTimer* p) const;
  void operator()(TObjectiveInfo* p) const;
  void operator()(TResultMedal* p) const;
  void operator()(TResultStats* p) const;
  void operator()(TMannaEnergy* p) const;
  void operator()(TBuySlots* p) const;
  void operator()(TGameBoard* p) const;
  void operator()(TSwapEffect* p) const;
  void operator()(TGroupedElementsEffect* p) const;
  void operator()(TFallingElements* p) const;
  void operator()(TFlowingElements* p) const;
  void operator()(TElementGather* p) const;
  void operator()(TCombos* p) const;
  void operator()(TCombosConveyer* p) const;
  void operator()(TLockerFrames* p) const;
  void operator()(TChainLockEffect* p) const;
  void operator()(TBoardBorder* p) const;
  void operator()(TLockerFiller* p) const;
  void operator()(TOpeningLockers* p) const;
  void operator()(TLockerPieces* p) const;
  void operator()(TShuffleAwayEffect* p) const;
  void operator()(TLockersAwayEffect* p) const;
  void operator()(TLostBoardEffect* p) const;
  void operator()(TInfoDigit* p) const;
  void operator()(TCrawlingSpiders* p) const;
  void operator()(TWebEffect* p) const;
  void operator()(TUniBubbleEffect* p) const;
};
// The deleter holds no state, so a raw pointer is enough to build one. std::make_unique yields a
// pointer with the default deleter, which does not convert to this type.
template <class T>
using TRoundPtr = std::unique_ptr<T, TRoundDelete>;
