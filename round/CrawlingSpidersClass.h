// The spiders of a level: up to 20 that drop onto the board in waves, walk from tile to
// tile, stop now and then, anchor on a tile and spin a web there, leave when their wave has
// spun its webs, and are knocked off the board by matches, tools and the end of the round.
// The spiders keep their own copy of the board for choosing where to walk; where to land,
// whether a tile can take a web and what becomes of a hit spider are asked through events.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

using TCrawlingSpidersMakeWebEvent = std::function<void(TPoint TilePos)>;
using TCrawlingSpidersTilePossibleToWebQuestionEvent =
    std::function<void(TPoint TilePos, bool& ATilePossibleToWeb)>;
using TCrawlingSpidersTopBoardPosRequestEvent = std::function<void(TPoint& TopTilePos)>;
using TOnOneSpiderHitEvent = std::function<void(int32_t X, int32_t Y, bool& IsRequiredElement)>;
using TCrawlingSpidersFallingPosUpdate = std::function<void(TPoint APos)>;
using TAnySpiderLandingEvent = std::function<void(TPoint ALandingPos)>;

class TCrawlingSpiders {
 public:
  static constexpr int kSlotCount = 20;

  enum TSpiderState : uint8_t {
    ssWalking = 0,
    ssStopping = 1,
    ssAnchoring = 2,
    ssMakingWeb = 3,
    ssFree = 4,
    ssDroppingToGround = 5,
    ssWalkingOff = 6,
    ssDroppingIn = 7,
    ssHit = 8,
    ssRollingOff = 9,
  };

  struct TSpider {
    uint8_t State = ssFree;
    TPoint Tile;            // board tile (1-based)
    TPoint NextTile;        // the tile it walks to
    TPoint Pos;             // pixels
    TPoint Target;          // pixels
    uint8_t Direction = 0;  // 0 up, 1 down, 2 left, 3 right
    int32_t RollAngle = 0;
    int32_t WebTimer = 0;
    int32_t StopTimer = 0;
    TPoint HitPos{-99, -99};
    TAnimData Walk;
    TAnimData Web;
    TAnimData Anchoring;
    TAnimData HitAnim;
  };

  TCrawlingSpiders(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  bool Frozen = false;
  int32_t FruitsInterval = 60;
  int32_t MaxSpidersOnBoard = 2;
  int32_t MaxWebs = 3;
  int32_t OneWebEveryProb = 15;
  int32_t OneStoppingEveryProb = 6;
  int32_t MoveStep = 2;
  int32_t StoppingTime = 400;
  int32_t MakeWebTime = 5000;
  int32_t FallingMoveStep = 17;
  int32_t VertGroundYPos = 730;
  int32_t DisappearHorzXPos = 1366;
  int32_t DisappearVertYPos = 768;
  int32_t WalkAwayMoveStep = 13;
  int32_t SpiderWidth = 0;
  int32_t SpiderHeight = 0;
  int32_t SpiderAdjustX = -20;
  int32_t SpiderAdjustY = -29;
  int32_t SpiderRollAdjX = 0;
  int32_t SpiderRollAdjY = -10;
  uint8_t ShadowAlpha = 60;
  int32_t ShadowAdjustX = 6;
  int32_t ShadowAdjustY = 3;
  int32_t DustEffectAfterHitRange = 150;
  int32_t MinKeepAddingInterval = 4000;
  int32_t MaxKeepAddingInterval = 6000;

  TCrawlingSpidersMakeWebEvent OnPutWeb;
  std::function<void()> OnFruitsIntervalReached;
  TCrawlingSpidersTilePossibleToWebQuestionEvent OnTilePossibleToWebQuestion;
  TCrawlingSpidersTopBoardPosRequestEvent OnTopBoardPosRequest;
  TOnOneSpiderHitEvent OnOneSpiderHit;
  TCrawlingSpidersFallingPosUpdate OnFallingPosUpdate;
  TAnySpiderLandingEvent OnAnySpiderLanding;
  std::function<void(bool& ACanAddSpider)> OnCanAddSpiderForHunt;

  void UpdateAndDraw();
  // One removed element toward the next wave.
  void CountMatchedFruit();
  void SetBoardData(const TBoardData& Board);
  void StartWave(int32_t WebsOnBoard);
  // Every spider on the board whose tile is set in the mask is hit.
  void HitSpidersOnMask(const TSimpleObjectArray& Mask);
  // The same for tiles whose action state is tsFalling (emptied).
  void HitSpidersOnEmptiedCells(const TTileStates& States);
  // Every spider on the board whose centre lies in the rectangle (edges included) is hit.
  void HitSpidersInRect(const TRect& Rect);
  // Ends the wave and knocks every spider off, leaving and falling ones too.
  void HitAllSpiders();
  int32_t ActiveSpiderCount() const;
  void Clear();
  void ReadImageSizes();
  // The end of a round: waves end on their own, nothing to stop.
  void StopKeepAdding() {}

  // Screen position of a board tile's spider.
  TPoint TilePosition(TPoint Tile) const;

  const TSpider& Slot(int i) const { return slots_[i - 1]; }  // 1..20
  TSpider& SlotForTest(int i) { return slots_[i - 1]; }
  int32_t ElementCounter() const { return elementCounter_; }
  int32_t WebQuota() const { return webQuota_; }
  int32_t WebsMade() const { return websMade_; }
  int32_t SpidersToAdd() const { return spidersToAdd_; }
  int32_t AddTimer() const { return addTimer_; }
  int32_t AddDelay() const { return addDelay_; }
  const TBoardData& BoardCopy() const { return board_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  static bool OnBoardState(uint8_t state) { return state <= ssMakingWeb; }
  void HitOne(TSpider& s, bool withSound);
  void AddSpider();
  void WalkingStep(int index);
  void ChooseNextTile(TSpider& s);
  bool TileUsable(int32_t x, int32_t y) const;
  void DrawSpider(TSpider& s, const char* picture, int32_t frame, int shadowTimes);
  void DrawRolling(TSpider& s);

  TSpider slots_[kSlotCount];
  int32_t elementCounter_ = 0;
  int32_t webQuota_ = 0;
  int32_t websMade_ = 0;
  int32_t spidersToAdd_ = 0;
  int32_t addTimer_ = 0;
  int32_t addDelay_ = 0;
  TBoardData board_;
};
