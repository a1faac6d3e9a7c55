#include "shell/PlayerSaveRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "board/LevelParamsClass.h"
#include "foundation/BinaryIO.h"
#include "foundation/FileAside.h"
#include "platform/Files.h"

namespace {

void PutBools(uint8_t* dst, const bool* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[i] ? 1 : 0;
}

void GetBools(const uint8_t* src, bool* dst, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[i] != 0;
}

}  // namespace

std::vector<uint8_t> EncodeSaveRecord(const TPlayerSaveRecord& rec) {
  std::vector<uint8_t> out(TPlayerSaveRecord::kSize, 0);
  uint8_t* p = out.data();
  bin::WriteI32(p + 0, rec.Score);
  WriteElementsCount(rec.OwnedElements, p + 4);
  PutBools(p + 24, rec.StickerShown, 32);
  PutBools(p + 56, rec.SlotBought, 20);
  p[76] = rec.NextIsland;
  std::memcpy(p + 77, rec.Padding77, 3);
  bin::WriteI32(p + 80, rec.NextLevel);
  p[84] = rec.OpeningStoryTold ? 1 : 0;
  PutBools(p + 85, rec.IslandCompleted, 5);
  PutBools(p + 90, rec.IslandOpened, 6);
  PutBools(p + 96, rec.IslandAnnounced, 5);
  PutBools(p + 101, rec.TutorialPageShown, 14);
  PutBools(p + 115, rec.ToolTipShown, 27);
  p[142] = rec.SoundOn ? 1 : 0;
  p[143] = rec.MusicOn ? 1 : 0;
  p[144] = rec.FullScreen ? 1 : 0;
  p[145] = rec.TutorialEnabled ? 1 : 0;
  std::memcpy(p + 146, rec.Padding146, 2);
  bin::WriteI32(p + 148, rec.SoundVolume);
  bin::WriteI32(p + 152, rec.MusicVolume);
  return out;
}

bool DecodeSaveRecord(const uint8_t* data, size_t size, TPlayerSaveRecord& rec) {
  if (data == nullptr || size < TPlayerSaveRecord::kSize) return false;
  const uint8_t* p = data;
  // Every Boolean is one byte, 0 or 1.
  static constexpr std::pair<size_t, size_t> kBooleans[] = {
      {24, 32}, {56, 20}, {84, 1}, {85, 5}, {90, 6}, {96, 5}, {101, 14}, {115, 27}, {142, 4}};
  for (const auto& [at, n] : kBooleans)
    for (size_t i = 0; i < n; ++i)
      if (p[at + i] > 1) return false;
  TPlayerSaveRecord r;
  r.Score = bin::ReadI32(p + 0);
  ReadElementsCount(p + 4, r.OwnedElements);
  for (float c : r.OwnedElements.Count)
    if (!std::isfinite(c) || c < 0) return false;
  // Island and level 0 stand for a record that never held them: the first of the game.
  const int island = p[76] == 0 ? 1 : p[76];
  const int32_t level = bin::ReadI32(p + 80);
  r.SoundVolume = bin::ReadI32(p + 148);
  r.MusicVolume = bin::ReadI32(p + 152);
  if (r.Score < 0 || island > 5 || level < 0 || r.SoundVolume < 0 || r.SoundVolume > 100 ||
      r.MusicVolume < 0 || r.MusicVolume > 100)
    return false;
  r.NextIsland = static_cast<uint8_t>(island);
  // Every level past an island's last is a replay: its first number stands for them all.
  r.NextLevel = std::clamp<int32_t>(level, 1, IslandLastLevel(island) + 1);
  GetBools(p + 24, r.StickerShown, 32);
  GetBools(p + 56, r.SlotBought, 20);
  std::memcpy(r.Padding77, p + 77, 3);
  r.OpeningStoryTold = p[84] != 0;
  GetBools(p + 85, r.IslandCompleted, 5);
  GetBools(p + 90, r.IslandOpened, 6);
  GetBools(p + 96, r.IslandAnnounced, 5);
  GetBools(p + 101, r.TutorialPageShown, 14);
  GetBools(p + 115, r.ToolTipShown, 27);
  r.SoundOn = p[142] != 0;
  r.MusicOn = p[143] != 0;
  r.FullScreen = p[144] != 0;
  r.TutorialEnabled = p[145] != 0;
  std::memcpy(r.Padding146, p + 146, 2);
  rec = r;
  return true;
}

TSaveFileRead ReadSaveFile(const std::string& path, TPlayerSaveRecord& rec) {
  std::vector<uint8_t> bytes;
  switch (plat::ReadFileHead(path, bytes, TPlayerSaveRecord::kSize)) {
    case plat::TReadStatus::Missing:
      // A dangling link or the like is still something that a save would replace.
      return plat::PathExists(path) ? TSaveFileRead::Unreadable : TSaveFileRead::Missing;
    case plat::TReadStatus::Ok:
      return DecodeSaveRecord(bytes.data(), bytes.size(), rec) ? TSaveFileRead::Loaded
                                                               : TSaveFileRead::Unreadable;
    default:
      return TSaveFileRead::Unreadable;
  }
}

std::string SetSaveFileAside(const std::string& path) {
  return SetFileAside(path);
}
