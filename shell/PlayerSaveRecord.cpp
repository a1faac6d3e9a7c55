#include "shell/PlayerSaveRecord.h"

#include <cmath>
#include <cstring>

#include "board/LevelParamsClass.h"
#include "foundation/BinaryIO.h"
#include "platform/Files.h"

namespace {

void PutBools(uint8_t* dst, const bool* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[i] ? 1 : 0;
}

void GetBools(const uint8_t* src, bool* dst, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[i] != 0;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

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
  TPlayerSaveRecord r;
  const uint8_t* p = data;
  r.Score = bin::ReadI32(p + 0);
  if (r.Score < 0) r.Score = 0;
  ReadElementsCount(p + 4, r.OwnedElements);
  for (float& c : r.OwnedElements.Count) {
    if (!std::isfinite(c) || c < 0) c = 0;
  }
  GetBools(p + 24, r.StickerShown, 32);
  GetBools(p + 56, r.SlotBought, 20);
  r.NextIsland = static_cast<uint8_t>(Clamp(p[76], 1, 5));
  std::memcpy(r.Padding77, p + 77, 3);
  // Every level past an island's last is a replay: its first number stands for them all.
  r.NextLevel = Clamp(bin::ReadI32(p + 80), 1, IslandLastLevel(r.NextIsland) + 1);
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
  r.SoundVolume = Clamp(bin::ReadI32(p + 148), 0, 100);
  r.MusicVolume = Clamp(bin::ReadI32(p + 152), 0, 100);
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
  for (int n = 1; n <= 99; ++n) {
    const std::string aside = path + ".unreadable" + (n > 1 ? std::to_string(n) : "");
    if (plat::PathExists(aside)) continue;
    return plat::RenamePath(path, aside) ? aside : std::string();
  }
  return std::string();
}
