// Little stars that fall and fade where a tile is struck, a locker opens with the key, a new
// flower appears or a falling element hits the boss: 50 groups of 4 stars, ring overwrite.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "effects/EffectFamily.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TStarsEffect {
 public:
  static constexpr int kGroups = 50;
  static constexpr int kStarsPerGroup = 4;

  struct TStar {
    int32_t X = 0, Y = 0;  // top-left of the sprite
    int32_t Time = 0, LifeTime = 0;
    bool Active = false;
    uint8_t Kind = 1;  // frame Kind - 1 of "LittleStars"
    int32_t Alpha = 120;
  };
  struct TGroup {
    TStar Stars[kStarsPerGroup];
  };

  TStarsEffect(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  int32_t AlphaStep = 4;

  // One group on a board tile (1-based column and row).
  void StartAtTile(TPoint Tile);
  // One group at a screen point.
  void StartAtPoint(TPoint P);
  // One group on every new flower (element 102), column by column.
  void StartAtNewFlowers(const TBoardData& Board);
  void Draw();
  void SetVisible(bool value) { Visible = value; }

  const TGroup& Group(int i) const { return groups_[i]; }  // 1..50
  int RingCounter() const { return groups_.RingCounter(); }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TGroup& NextGroup();

  TEffectPool<TGroup, kGroups> groups_;
};
