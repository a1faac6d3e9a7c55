#include "shell/PlayerSaveRecord.h"

#include <algorithm>

#include "board/LevelParamsClass.h"
#include "foundation/FileAside.h"
#include "foundation/RecordFields.h"
#include "platform/Files.h"

const layout::TTable& SaveRecordLayout() {
  using R = TPlayerSaveRecord;
  using layout::Field;
  constexpr layout::TCheck kRefuse = layout::TCheck::Refuse;
  // Every Boolean is one byte, 0 or 1; values outside what the game writes refuse the record.
  static const layout::TField kFields[] = {
      Field<&R::Score>("Score", 0, kRefuse, 0),
      layout::Nested<&R::OwnedElements>("OwnedElements", 4, layout::ElementsCountTable()),
      Field<&R::StickerShown>("StickerShown", 24, kRefuse),
      Field<&R::SlotBought>("SlotBought", 56, kRefuse),
      Field<&R::NextIsland>("NextIsland", 76, kRefuse, 0, 5),
      Field<&R::Padding77>("Padding77", 77),
      Field<&R::NextLevel>("NextLevel", 80, kRefuse, 0),
      Field<&R::OpeningStoryTold>("OpeningStoryTold", 84, kRefuse),
      Field<&R::IslandCompleted>("IslandCompleted", 85, kRefuse),
      Field<&R::IslandOpened>("IslandOpened", 90, kRefuse),
      Field<&R::IslandAnnounced>("IslandAnnounced", 96, kRefuse),
      Field<&R::TutorialPageShown>("TutorialPageShown", 101, kRefuse),
      Field<&R::ToolTipShown>("ToolTipShown", 115, kRefuse),
      Field<&R::SoundOn>("SoundOn", 142, kRefuse),
      Field<&R::MusicOn>("MusicOn", 143, kRefuse),
      Field<&R::FullScreen>("FullScreen", 144, kRefuse),
      Field<&R::TutorialEnabled>("TutorialEnabled", 145, kRefuse),
      Field<&R::Padding146>("Padding146", 146),
      Field<&R::SoundVolume>("SoundVolume", 148, kRefuse, 0, 100),
      Field<&R::MusicVolume>("MusicVolume", 152, kRefuse, 0, 100),
  };
  static const layout::TTable kTable{"PlayerSave", TPlayerSaveRecord::kSize, kFields};
  return kTable;
}

std::vector<uint8_t> EncodeSaveRecord(const TPlayerSaveRecord& rec) {
  std::vector<uint8_t> out(TPlayerSaveRecord::kSize);
  layout::Write(SaveRecordLayout(), &rec, out.data());
  return out;
}

bool DecodeSaveRecord(const uint8_t* data, size_t size, TPlayerSaveRecord& rec) {
  if (data == nullptr || size < TPlayerSaveRecord::kSize) return false;
  TPlayerSaveRecord r;
  if (!layout::Read(SaveRecordLayout(), data, &r)) return false;
  // Island and level 0 stand for a record that never held them: the first of the game.
  if (r.NextIsland == 0) r.NextIsland = 1;
  // Every level past an island's last is a replay: its first number stands for them all.
  r.NextLevel = std::clamp<int32_t>(r.NextLevel, 1, IslandLastLevel(r.NextIsland) + 1);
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
