// An energy tool of the left panel: it hangs on its hook, blinks when the energy bar enables
// it, is picked up by a click, follows the mouse over the board and is applied to a tile by
// a second click, or flies back to its hook. Every question about a tile goes out through
// an event; the tool knows only the board's screen position.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;
struct TBoardPlace;

using TTileClickEvent = std::function<void(TPoint ATilePos, TPoint AToolPos)>;
using TTilePosChangeEvent =
    std::function<void(TPoint ATilePos, bool ASelectionEnabled, int32_t& FruitColIdx)>;
using TObjectOpenableAskEvent =
    std::function<void(TPoint ATilePos, bool& AOpenable, bool& AIsBlankTile)>;

// One of the six tools as the main window sets it up.
struct TEnergyToolConfig {
  const char* FieldName;
  TNewToolKind ToolKind;
  const char* ImgName;
  TRect HitRect;        // screen rectangle, both edges included
  TPoint DrawOffset;    // added to the carried or returning tool's position
  TPoint HookOffset;    // hook position relative to the left panel
  bool HasSparks;       // "BombSparks" while carried
  TPoint SparksOffset;  // from the drawn place
};

// The six instances in the main window's field order, which is also the order in which
// mouse events and frames reach them.
extern const TEnergyToolConfig kEnergyTools[kEnergyToolCount];
// The entry of a kind; nullptr for tlNone.
const TEnergyToolConfig* EnergyToolConfig(TNewToolKind Kind);

class TCollectorBombTool {
 public:
  static constexpr int32_t kReturnSpeed = 40;  // pixels per frame on the longer axis

  TCollectorBombTool(TOmegaImageList* images, const TBoardPlace& place, int16_t* cursor);

  std::string ImgName;  // tiles: 0 hook, 1 hook highlighted, 2 carried, 3 disabled, 4 overlay
  int32_t HangingPosX = 32, HangingPosY = 192;
  bool Available = true;   // the tool exists in this level
  bool Accessible = true;  // reacts to the mouse (off during the level start and the pause)
  TNewToolKind ToolKind = tlNone;

  TNotifyEvent OnPick;
  TTileClickEvent OnClick;
  TTilePosChangeEvent OnTilePosChange;
  TObjectOpenableAskEvent OnObjectOpenableAsk;

  // ImgName, hit rectangle, draw offset, kind; hook (0, 0) until the panel places it.
  void Configure(const TEnergyToolConfig& Config);
  void SetHitRect(const TRect& Rect) { hitRect_ = Rect; }
  void SetDrawOffset(TPoint Offset) { drawOffset_ = Offset; }
  // Enabling a tool that was not enabled restarts its blink.
  void SetEnabled(bool Value);
  bool Enabled() const { return enabled_; }

  // Button: 0 left, 1 right (as the main window's mouse buttons), others ignored.
  void MouseDown(int32_t X, int32_t Y, int Button);
  void MouseMove(int32_t X, int32_t Y);
  // The carried or returning tool; nothing on the hook.
  void UpdateAndDraw();
  // The tool on its hook: DrawAvailable when Available, else DrawUnavailable.
  void DrawIdle();
  void DrawAvailable();
  void DrawUnavailable();
  // Back on the hook at once, without a flight; Enabled, Available and Accessible stay.
  void Reset();

  bool Carried() const { return carried_; }
  bool Returning() const { return returning_; }
  bool Hovered() const { return hovered_; }
  bool Blinking() const { return blinking_; }
  int32_t FruitColIdx() const { return fruitColIdx_; }
  TDoublePoint FlightPos() const { return flight_; }
  TDoublePoint FlightStep() const { return step_; }

  // Tile under a screen point (1-based; 0 or 17 and 13 off the board).
  TPoint TileUnder(int32_t X, int32_t Y) const;
  // Both edges of the 832 x 624 board included.
  bool OnBoard(int32_t X, int32_t Y) const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  int16_t* cursor_;  // the hand is asked for here while hovered (null: nowhere)
  void StartReturn();
  // The tile question, then the pointed-tile report with its answer.
  void AskAndReport(bool& Openable, bool& IsBlankTile);
  TPoint Hook() const { return {HangingPosX, HangingPosY}; }

  TRect hitRect_{0, 0, 50, 50};
  TPoint drawOffset_{0, 0};
  bool enabled_ = true;
  bool carried_ = false, returning_ = false, hovered_ = false, blinking_ = false;
  TPoint pointer_, pointedTile_, lastTile_;
  TDoublePoint flight_, step_;
  int32_t fruitColIdx_ = 0;
  TAnimData sparks_, blink_;
};
