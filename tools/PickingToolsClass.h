// The picking tools of the left panel: the magic key opens a locker, the broom sweeps a web
// off a tile, the aerosol sprays a growing square that hits the enemies under it. Each is
// picked up from its hanging place, carried over the board with the mouse, used on a tile
// and flies back. Every operation does nothing unless the tool is Available and Enabled.
// Nothing of the family is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"
#include "tools/CollectorBombToolClass.h"  // TObjectOpenableAskEvent

class TOmegaImageList;
struct TBoardPlace;

using TMagicKeyTileClickEvent = std::function<void(TPoint TilePos)>;
using TMagicKeyTilePosChangeEvent = std::function<void(TPoint TilePos, bool SelectionEnabled)>;
using TObjectBroomableAskEvent =
    std::function<void(TPoint TilePos, bool& Broomable, bool& IsBlankTile)>;
using TTileBroomingFinishedEvent = std::function<void(TPoint BroomedTilePos)>;
using TBroomWebsLeftQuestionEvent = std::function<void(int32_t& AWebsLeft)>;
using TBroomTilePosChangeEvent = std::function<void(TPoint TilePos, bool Broomable)>;
using TAerosolSpraySizeChangeEvent = std::function<void(TRect ASprayRect)>;
using TAerosolEnemiesExistQuestionEvent = std::function<void(bool& EnemiesExist)>;

class TPickingTool {
 public:
  enum TToolState : uint8_t { tsHanging, tsCarried, tsActing, tsReturning };

  virtual ~TPickingTool() = default;

  bool Available = true;
  bool Enabled = true;
  int32_t HangingPosX, HangingPosY;
  int32_t PointerAdjustX, PointerAdjustY;
  int32_t IdleReturnTime;
  int32_t CountPosX, CountPosY, CountWidth = 15;
  uint8_t ShadowAlpha = 50;
  int32_t ShadowAdjustX = 5, ShadowAdjustY = 7;

  void Update();
  // Button 0 left, 1 right.
  void MouseDown(int32_t X, int32_t Y, int32_t Button);
  void MouseMove(int32_t X, int32_t Y);
  // Hanging at its place, not carried, no wait.
  void Reset();
  void SetCount(int32_t Value) { count_ = Value; }
  void DrawHanging() {}
  void DrawCount() {}
  void ReadImageSizes() {}
  // True unless hanging.
  bool IsBusy() const { return state_ != tsHanging; }

  int32_t Count() const { return count_; }
  uint8_t State() const { return state_; }
  TDoublePoint Pos() const { return pos_; }
  TPoint Tile() const { return tile_; }
  int32_t WaitTimer() const { return waitTimer_; }
  // A point in one of the hit rectangles of the hanging tool.
  bool OverHangingTool(int32_t X, int32_t Y) const;
  // The tile under a point; (0, 0) off the board.
  TPoint TileAt(int32_t X, int32_t Y) const;

 protected:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  int16_t* cursor_;  // the hand over the hanging tool, none while carried (null: nowhere)
  void AskCursor(int16_t kind) {
    if (cursor_) *cursor_ = kind;
  }
  TPickingTool(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor, int32_t hangX,
               int32_t hangY, int32_t adjX, int32_t adjY, int32_t idleReturn, int32_t countX,
               int32_t countY, std::vector<TRect> hitRects);
  bool Active() const { return Available && Enabled; }
  // Back to the hanging place, at once or after IdleReturnTime.
  void SendBack(bool wait);
  void TakeOneUse() { count_ -= 1; }

  // What a tool does with a left click while carried.
  virtual void CarriedClick(int32_t X, int32_t Y) = 0;
  // The acting step of a frame.
  virtual void ActingStep() = 0;
  // Whether mouse-downs are ignored in the current state.
  virtual bool IgnoresMouseDown() const { return state_ == tsActing || state_ == tsReturning; }
  // Key and broom follow the tile under the pointer.
  virtual bool FollowsTiles() const { return false; }
  virtual bool AskTile(TPoint, bool& isBlank) {
    isBlank = false;
    return false;
  }
  virtual void ReportTile(TPoint, bool) {}
  // Carried tools: the key sits on the pointer, the others move towards it.
  virtual bool SitsOnPointer() const { return false; }
  virtual void ResetActing() {}

  int32_t count_ = 3;
  uint8_t state_ = tsHanging;
  TDoublePoint pos_;
  TPoint pointer_;
  TPoint tile_;
  TPoint lastReported_;
  TDoublePoint returnStep_;
  int32_t waitTimer_ = 0;
  bool waiting_ = false;
  std::vector<TRect> hitRects_;
};

class TMagicKey : public TPickingTool {
 public:
  TMagicKey(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor);

  // Carried or opening a locker.
  bool IsHeld() const { return state_ == tsCarried || state_ == tsActing; }

  TObjectOpenableAskEvent OnObjectOpenableAsk;
  TMagicKeyTileClickEvent OnTileClick;
  TMagicKeyTilePosChangeEvent OnTilePosChange;

 protected:
  void CarriedClick(int32_t X, int32_t Y) override;
  void ActingStep() override;
  bool IgnoresMouseDown() const override { return state_ == tsActing; }
  bool FollowsTiles() const override { return state_ != tsActing; }
  bool AskTile(TPoint tile, bool& isBlank) override;
  void ReportTile(TPoint tile, bool answer) override;
  bool SitsOnPointer() const override { return true; }

 private:
  TAnimData opening_;
};

class TBroom : public TPickingTool {
 public:
  TBroom(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor);

  int32_t DustAdjX = -8, DustAdjY = -5;
  uint8_t DustAlpha = 150;

  TObjectBroomableAskEvent OnObjectBroomableAsk;
  TTileBroomingFinishedEvent OnTileBroomingFinished;
  TBroomWebsLeftQuestionEvent OnWebsLeftQuestion;
  TBroomTilePosChangeEvent OnTilePosChange;

 protected:
  void CarriedClick(int32_t X, int32_t Y) override;
  void ActingStep() override;
  bool FollowsTiles() const override { return true; }
  bool AskTile(TPoint tile, bool& isBlank) override;
  void ReportTile(TPoint tile, bool answer) override;

 private:
  TAnimData sweeping_;
  TPoint sweptTile_;
};

class TAerosol : public TPickingTool {
 public:
  enum TSprayPhase : uint8_t { spNone, spStart, spSpraying, spEnd };

  TAerosol(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor);

  int32_t MaxSpraySize = 200;
  int32_t VanishingSpraySize = 100;
  int32_t SprayOutAnimSeqPos = 6;
  int32_t SprayRangeReduce = 15;
  int32_t OrigSprayWidth = 171;
  int32_t OrigSprayHeight = 158;

  TAerosolSpraySizeChangeEvent OnSpraySizeChange;
  TAerosolEnemiesExistQuestionEvent OnEnemiesExistQuestion;

  void SetPanelRect(const TRect& Rect) { panel_ = Rect; }
  uint8_t SprayPhase() const { return spray_; }
  int32_t SpraySize() const { return spraySize_; }
  // The square of the current size centred on the aerosol, shrunk on every side.
  TRect SprayRect() const;

 protected:
  void CarriedClick(int32_t X, int32_t Y) override;
  void ActingStep() override;
  void ResetActing() override {
    spray_ = spNone;
    spraySize_ = 0;
  }

 private:
  TRect panel_{0, 0, 130, 600};
  uint8_t spray_ = spNone;
  int32_t spraySize_ = 0;
  TAnimData start_, spraying_, end_;
};
