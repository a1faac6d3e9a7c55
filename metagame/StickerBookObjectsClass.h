// The upgrade book: five painted pages, one per island, and the 32 stickers that bought
// upgrades add to them (or take away), the completed-book picture, the small animals of
// certain upgrades, and the yellow glow with its sound over a newly revealed upgrade.
//
// Sticker types: 1 is the completed book; island i, slot s is 1 + (i - 1) x 4 + s (2..21).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/ValueUpDownClass.h"
#include "metagame/StickerShownFlags.h"

class TOmegaImageList;

struct TStickerRecord {
  bool Shown = false;
  bool IsOldObject = false;
  uint8_t StickerType = 1;
  std::string ImageName;
  TPoint Pos;
  int32_t Alpha = 0;
  int32_t OldAlpha = 0;
  float Scale = 1;
};

class TStickerBookObjects {
 public:
  explicit TStickerBookObjects(TOmegaImageList* images);

  int32_t ZeppelinAlphaStep = 1;
  int32_t ZeppelinMaxAlpha = 160;
  int32_t RevPlantAlphaReduce = 2;
  // A sticker picture is about to be needed: the owner loads it when it is not loaded yet.
  std::function<void(const std::string& AImageName)> OnCheckIfObjectImageLoaded;
  // The book's decorative children (fog, flower motes, water waves) are effects; the book
  // tells them when to draw and how the fog of a page looks.
  std::function<void(int32_t TopLimit, int32_t MoveStep, int32_t AlphaAdd)> OnFogSetup;
  TNotifyEvent OnDrawWaves;
  TNotifyEvent OnDrawFlowerMotes;
  TNotifyEvent OnDrawFog;

  void SelectPageForIsland(int islandIdx);
  void SelectPage(int pageIdx);
  void RevealSticker(int type);
  // Reveal with the glow (the completed book has none).
  void RevealStickerType(int type);
  void StartRevealGlow(int type);
  void StopReveal() { glowRunning_ = false; }
  void ResetZeppelinAlpha() { zeppelinAlpha_ = 0; }
  bool IsTypeShown(int type) const;
  bool AllStickersShown() const;
  void GetShownFlags(TStickerShownFlags& flags) const;
  void SetShownFlags(const TStickerShownFlags& flags);
  // Shows, at once and without glow, every sticker of a bought slot that is not shown yet,
  // and the completed book when all 20 slots are bought: a purchase whose reveal never came
  // (the window closed during the cheer) is not lost.
  void ShowBoughtStickers(const bool bought[5][4]);
  void ResetStickerAlphas();
  bool IsObjectImageNeeded(const std::string& name) const;
  // The same on another page.
  bool IsObjectImageNeededOn(const std::string& name, int pageIdx) const;
  // The page SelectPageForIsland selects.
  int PageForIsland(int islandIdx) const;

  void DrawStickers();
  void DrawReplacedObjects();
  void DrawRevealGlow();
  void UpdateAnimations();

  int PageIdx() const { return pageIdx_; }
  int PageNumber() const { return pageIdx_ + 1; }
  const std::string& BackgroundName() const { return bgName_; }
  const TStickerRecord& Record(int i) const { return records_[size_t(i - 1)]; }  // 1..32
  bool GlowRunning() const { return glowRunning_; }
  double GlowFade() const { return glowFade_; }
  int32_t ZeppelinAlpha() const { return zeppelinAlpha_; }
  int32_t AnimalAlpha(int set) const { return animals_[size_t(set & 3)].Alpha; }

  static int IslandOfType(int type) { return type >= 2 && type <= 21 ? (type - 2) / 4 + 1 : 0; }
  static int StickerTypeOf(int island, int slot) { return 1 + (island - 1) * 4 + slot; }
  // The page index an old picture belongs to (-1 for types without one).
  static int OldPageOf(int type);
  static const char* UpgradeSound(int type);  // nullptr for type 1
  static int32_t FogAlphaAdd(int pageIdx);

 private:
  TOmegaImageList* OmgImgList;
  struct TAnimalPicture {
    const char* Name;
    int32_t Frame;
    TPoint Pos;
    float CenterX, CenterY;
    int Osc;  // index into the set's oscillators; -1: not rotated
  };
  struct TAnimalSet {
    int Page;
    int Type;
    std::vector<TAnimalPicture> Pictures;
    std::vector<TValueUpDown> Oscillators;
    int32_t Alpha = 0;
  };

  bool TypeComplete(int type) const;
  bool OnOwnPage(const TStickerRecord& r) const { return OldPageOf(r.StickerType) == pageIdx_; }
  void Draw(const TStickerRecord& r, int32_t alpha, int32_t red, int32_t green, int32_t blue,
            int32_t blend);

  std::array<TStickerRecord, kStickerCount> records_;
  std::array<TAnimalSet, 4> animals_;
  int pageIdx_ = 0;
  std::string bgName_ = "ciBG1";
  TAnimData blink_;
  int glowType_ = 0;
  double glowFade_ = 0;
  bool glowRunning_ = false;
  TValueUpDown glowPulse_;
  TValueUpDown shinePulse_;
  int32_t zeppelinAlpha_ = 0;
};
