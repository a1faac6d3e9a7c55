// Times the opening of a group of lockers tile by tile, shows the element under each, plays
// the break sound once per group and reports each opened tile.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/AnimDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

using TOpeningEffectPiecesEffectRequest =
    std::function<void(const TBoardData& BoardDataTmp, const TSimpleObjectArray& LockersToOpen)>;
using TOpeningEffectCompleteEvent =
    std::function<void(const TSimpleObjectArray& LockersToOpen, bool IsLastOpeningEffect)>;

class TOpeningLockers {
 public:
  static constexpr int kWaveCount = 50;

  struct TTile {
    uint8_t State = 0;  // 0 idle, 1 pre-phase, 2 breaking
    TAnimData PrePhase;
    TAnimData Break;
    bool PiecesRequested = false;
    int32_t Wave = 0;
  };

  TOpeningLockers(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  TOpeningEffectPiecesEffectRequest OnPiecesEffectRequest;
  TOpeningEffectCompleteEvent OnOpeningEffectComplete;

  void Start(const TBoardData& NewBoardData, const TSimpleObjectArray& LockersToOpen);
  void Clear();
  void SetUniFruitColorIndex(int32_t Value) { uniFruitColorIndex_ = Value; }
  void Draw();

  const TTile& Tile(int32_t x, int32_t y) const { return tiles_[x - 1][y - 1]; }
  int32_t WaveCounter() const { return waveCounter_; }
  bool WaveSoundPlayed(int wave) const { return waveDone_[wave - 1]; }  // 1..50
  bool AnyOpening() const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TBoardData board_;
  int32_t uniFruitColorIndex_ = 1;
  int32_t waveCounter_ = 0;
  bool waveDone_[kWaveCount];
  TTile tiles_[kBoardCols][kBoardRows];
};
