/*
 * Turns level records into a fixed byte image and back, brings their values into range and loads
 * the level to be played. LevelRecordLayout is the single table behind writing, reading and range
 * clamping, so the three agree on fields and offsets. LoadLevel settles the level number, builds
 * the file name and calls ReadLevelFile, which reads, parses and sanitizes in that order and
 * replaces the caller's record only at the end. MinLevel, MaxLevel and LastPick are indexed by
 * island, so an island outside 1..5 must not reach them.
 */
#include "board/LevelParamsClass.h"

#include <algorithm>
#include <cstdio>

#include "foundation/GeneralMethods.h"
#include "foundation/RecordFields.h"
#include "platform/Files.h"
#include "platform/Platform.h"

namespace {

using layout::Field;
constexpr layout::TCheck kClamp = layout::TCheck::Clamp;

const layout::TTable& ElementSetLayout() {
  static constexpr layout::TField kFields[] = {Field<&TElementSet::Bytes>("Bytes", 0)};
  static constexpr layout::TTable kTable{"ElementSet", 32, kFields};
  return kTable;
}

const layout::TTable& TileMaskLayout() {
  static constexpr layout::TField kFields[] = {Field<&TTileByteMask::Cells>("Cells", 0)};
  static constexpr layout::TTable kTable{"TileMask", kBoardCols * kBoardRows, kFields};
  return kTable;
}

// Seven values at steps of 4 bytes make 28. Energy may be 0 by this table; SanitizeLevelRecord
// raises it to 1 afterwards.
const layout::TTable& BossLayout() {
  using B = TBossParams;
  constexpr double kMax = 10000000;
  static constexpr layout::TField kFields[] = {
      Field<&B::Energy>("Energy", 0, kClamp, 0, kMax),
      Field<&B::RefTimeForAbsorbAttempt>("RefTimeForAbsorbAttempt", 4, kClamp, 0, kMax),
      Field<&B::HitsToCancelAbsorbAttempt>("HitsToCancelAbsorbAttempt", 8, kClamp, 0, kMax),
      Field<&B::OneAbsorbedTime>("OneAbsorbedTime", 12, kClamp, 0, kMax),
      Field<&B::PreparingTime>("PreparingTime", 16, kClamp, 0, kMax),
      Field<&B::AbsorbingTime>("AbsorbingTime", 20, kClamp, 0, kMax),
      Field<&B::FinishingTime>("FinishingTime", 24, kClamp, 0, kMax),
  };
  static constexpr layout::TTable kTable{"BossParams", 28, kFields};
  return kTable;
}

// The changes the sanitizer makes: counted, and named when asked.
struct TChanges {
  int32_t Count = 0;
  std::vector<std::string>* Names = nullptr;
  void Add(const char* name) {
    ++Count;
    if (Names) Names->push_back(name);
  }
};

template <class T>
void Clamp(T& v, T lo, T hi, TChanges& changes, const char* name) {
  T c = std::min(std::max(v, lo), hi);
  // Nothing is noted for a value already in range, so a second run over the same record adds no
  // changes here.
  if (c != v) {
    v = c;
    changes.Add(name);
  }
}
void Flag(uint8_t& v, TChanges& changes, const char* name) {
  if (v > 1) {
    v = 1;
    changes.Add(name);
  }
}

}  // namespace

// Clamp fields are brought into range by SanitizeLevelRecord; the reader takes what is stored.
const layout::TTable& LevelRecordLayout() {
  using L = TLevelFileRecord;
  constexpr double kTarget = 100000;
  constexpr double kMillion = 1000000;
  // The offsets are the file format, so moving one would misread stored levels. Nested blocks must
  // fit their gap: the board takes 3840 bytes from 92 to 3932, and the three masks follow at 192
  // bytes each up to 4508. Objective and BonusElementKind carry no range, because a bad value goes
  // back to a default in SanitizeLevelRecord rather than to the nearest limit.
  static const layout::TField kFields[] = {
      Field<&L::Objective>("Objective", 0),
      Field<&L::TargetBananas>("TargetBananas", 4, kClamp, 0, kTarget),
      Field<&L::TargetStrawberries>("TargetStrawberries", 8, kClamp, 0, kTarget),
      Field<&L::TargetApples>("TargetApples", 12, kClamp, 0, kTarget),
      Field<&L::TargetPlums>("TargetPlums", 16, kClamp, 0, kTarget),
      Field<&L::TargetGrapes>("TargetGrapes", 20, kClamp, 0, kTarget),
      Field<&L::TargetOranges>("TargetOranges", 24, kClamp, 0, kTarget),
      Field<&L::TargetCherries>("TargetCherries", 28, kClamp, 0, kTarget),
      Field<&L::TargetGuavas>("TargetGuavas", 32, kClamp, 0, kTarget),
      Field<&L::TargetFlowers1>("TargetFlowers1", 36, kClamp, 0, kTarget),
      Field<&L::TargetFlowers2>("TargetFlowers2", 40, kClamp, 0, kTarget),
      Field<&L::TargetFlowers3>("TargetFlowers3", 44, kClamp, 0, kTarget),
      Field<&L::TargetFlowers4>("TargetFlowers4", 48, kClamp, 0, kTarget),
      Field<&L::TargetSpiders>("TargetSpiders", 52, kClamp, 0, kTarget),
      layout::Nested<&L::ElementSet>("ElementSet", 56, ElementSetLayout()),
      Field<&L::LevelTime>("LevelTime", 88, kClamp, 1, 86400),
      layout::Nested<&L::Board>("Board", 92, BoardDataLayout()),
      layout::Nested<&L::LockerFrameMask>("LockerFrameMask", 3932, TileMaskLayout()),
      layout::Nested<&L::PotionMask>("PotionMask", 4124, TileMaskLayout()),
      layout::Nested<&L::ReservedMask>("ReservedMask", 4316, TileMaskLayout()),
      Field<&L::FruitsInterval>("FruitsInterval", 4508, kClamp, 0, kMillion),
      Field<&L::MaxSpidersOnBoard>("MaxSpidersOnBoard", 4512, kClamp, 0, 20),
      Field<&L::MaxWebs>("MaxWebs", 4516, kClamp, 0, kBoardCols * kBoardRows),
      Field<&L::OneWebEveryProb>("OneWebEveryProb", 4520, kClamp, 1, kMillion),
      Field<&L::FullRequiredFruits>("FullRequiredFruits", 4524, kClamp, 1, kMillion),
      Field<&L::OneUniFruitEveryInterval>("OneUniFruitEveryInterval", 4528, kClamp, 0, kMillion),
      Field<&L::MaxUniFruitOnBoard>("MaxUniFruitOnBoard", 4532),
      Field<&L::BonusElementKind>("BonusElementKind", 4536),
      Field<&L::BonusElementCount>("BonusElementCount", 4540, kClamp, 0, kMillion),
      layout::Nested<&L::BossParams>("BossParams", 4544, BossLayout()),
  };
  static const layout::TTable kTable{"Level", kLevelFileRecordBytes, kFields};
  return kTable;
}

// Looks up by element code, which is not the field order: plums are 6 and stand before grapes, 4,
// in the record. Codes without a target, such as 9 to 12, give 0.
int32_t LevelTargetOf(const TLevelFileRecord& r, int32_t code) {
  switch (code) {
    case 1:
      return r.TargetBananas;
    case 2:
      return r.TargetStrawberries;
    case 3:
      return r.TargetApples;
    case 4:
      return r.TargetGrapes;
    case 5:
      return r.TargetOranges;
    case 6:
      return r.TargetPlums;
    case 7:
      return r.TargetCherries;
    case 8:
      return r.TargetGuavas;
    case 13:
      return r.TargetFlowers1;
    case 14:
      return r.TargetFlowers2;
    case 15:
      return r.TargetFlowers3;
    case 16:
      return r.TargetFlowers4;
    default:
      return 0;
  }
}

// Adds the cell values, not the cells: frames of 1, 2 and 2 make a target of 5.
int32_t LevelGoldTileTarget(const TLevelFileRecord& r) {
  int32_t sum = 0;
  for (const auto& col : r.LockerFrameMask.Cells)
    for (uint8_t v : col) sum += v;
  return sum;
}

// A marked cell counts once here, whatever its value.
int32_t LevelPotionTarget(const TLevelFileRecord& r) {
  int32_t n = 0;
  for (const auto& col : r.PotionMask.Cells)
    for (uint8_t v : col) n += v != 0 ? 1 : 0;
  return n;
}

std::vector<uint8_t> SerializeLevelRecord(const TLevelFileRecord& rec) {
  // Starts out as zeros, so bytes that no field covers do not vary from one write to the next.
  std::vector<uint8_t> out(kLevelFileRecordBytes);
  layout::Write(LevelRecordLayout(), &rec, out.data());
  return out;
}

bool ParseLevelRecord(const uint8_t* s, size_t size, TLevelFileRecord& out) {
  // Longer input is accepted and the rest ignored; shorter input leaves out untouched. Values are
  // taken as stored, so the caller still has to sanitize them.
  if (s == nullptr || size < kLevelFileRecordBytes) return false;
  TLevelFileRecord r;
  layout::Read(LevelRecordLayout(), s, &r);
  out = r;
  return true;
}

// The table's ranges come first, then the rules that choose a default or depend on a tile's
// content. The result counts corrections, and one value may bring two: HasWeb of 5 on a tile
// without content goes to 1 and then to 0.
int32_t SanitizeLevelRecord(TLevelFileRecord& r, std::vector<std::string>* changed) {
  // Counts, times and divisors: the ranges of the field table.
  TChanges ch{layout::ClampFields(LevelRecordLayout(), &r, changed), changed};
  if (r.Objective > goBossMode) {
    r.Objective = goNormalMode;
    ch.Add("Objective");
  }

  // Only codes 1..18 may be drawn; a set without a line value falls back to the fruits 1..8.
  TElementSet set;
  for (int32_t c = 1; c <= 18; ++c)
    if (r.ElementSet.Has(c)) set.Include(c);
  if (!set.HasAnyOf(1, 16)) set = TElementSet::Range(1, 8);
  // Compared with the stored set so that a real change alone is noted: 3 and 30 become 3, while 17
  // and 18 by themselves become 1 to 8.
  if (!(set == r.ElementSet)) {
    r.ElementSet = set;
    ch.Add("ElementSet");
  }

  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = r.Board(x, y);
      if (t.ObjectKind > okUnused) {
        t.ObjectKind = okUnused;
        ch.Add("Board.ObjectKind");
      }
      Flag(t.ShowBackground, ch, "Board.ShowBackground");
      Flag(t.HasWeb, ch, "Board.HasWeb");
      Flag(t.IsFruitBomb, ch, "Board.IsFruitBomb");
      Clamp<uint8_t>(t.ChainLockLevel, 0, 2, ch, "Board.ChainLockLevel");
      Clamp<uint8_t>(t.LockerColor, 1, 3, ch, "Board.LockerColor");
      if (t.ElementCode > ecPotion2) {
        t.ElementCode = ecBananas;
        ch.Add("Board.ElementCode");
      }
      if (t.WormState != 0) ch.Add("Board.WormState");
      if (t.WormTime != 0) ch.Add("Board.WormTime");
      if (t.DropOffset != 0) ch.Add("Board.DropOffset");
      t.WormState = 0;
      t.WormTime = 0;
      t.DropOffset = 0;
      // Webs, chains and bombs only on tiles with content.
      const bool content = IsContentTile(t);
      if (!content) {
        if (t.HasWeb) ch.Add("Board.HasWeb");
        if (t.ChainLockLevel) ch.Add("Board.ChainLockLevel");
        if (t.IsFruitBomb) ch.Add("Board.IsFruitBomb");
        t.HasWeb = 0;
        t.ChainLockLevel = 0;
        t.IsFruitBomb = 0;
      }
      uint8_t& frame = r.LockerFrameMask(x, y);
      Clamp<uint8_t>(frame, 0, 2, ch, "LockerFrameMask");
      if (!content && frame != 0) {
        frame = 0;
        ch.Add("LockerFrameMask");
      }
      uint8_t& potion = r.PotionMask(x, y);
      Flag(potion, ch, "PotionMask");
      if (!content && potion != 0) {
        potion = 0;
        ch.Add("PotionMask");
      }
    }

  if (r.BonusElementKind > elSpider) {
    r.BonusElementKind = elFruit;
    ch.Add("BonusElementKind");
  }
  // The opponent's energy divides: at least 1 (the table gave it at least 0).
  Clamp<int32_t>(r.BossParams.Energy, 1, 10000000, ch, "BossParams.Energy");
  return ch.Count;
}

// The names HasWeb, MaxWebs, HasWeb come out as "HasWeb (2 times), MaxWebs".
std::string DescribeChangedFields(const std::vector<std::string>& names) {
  // Each field once, in the order first met; one changed in several places with their number.
  std::vector<std::pair<std::string, int>> fields;
  for (const std::string& n : names) {
    auto it =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == n; });
    if (it == fields.end())
      fields.emplace_back(n, 1);
    else
      ++it->second;
  }
  std::string text;
  for (const auto& [name, count] : fields) {
    if (!text.empty()) text += ", ";
    text += name;
    if (count > 1) text += " (" + std::to_string(count) + " times)";
  }
  return text;
}

// Writes the record as it stands; out-of-range values are not corrected on the way out.
bool WriteLevelFile(const std::string& path, const TLevelFileRecord& rec) {
  return plat::WriteFileAtomic(path, SerializeLevelRecord(rec));
}

// Both why and changed may be null. rec is replaced on Loaded alone; after any other result it
// keeps its old content, which LoadLevel relies on when a file is missing.
TLevelRead ReadLevelFile(const std::string& path, TLevelFileRecord& rec, std::string* why,
                         std::vector<std::string>* changed) {
  auto fail = [&](TLevelRead result, const std::string& text) {
    if (why) *why = text;
    return result;
  };
  std::vector<uint8_t> bytes;
  switch (plat::ReadFileHead(path, bytes, kLevelFileRecordBytes)) {
    case plat::TReadStatus::Ok:
      break;
    case plat::TReadStatus::Missing:
      return fail(TLevelRead::Missing, "Level file not found: " + path);
    case plat::TReadStatus::NotAFile:
      return fail(TLevelRead::Refused, "Level file cannot be read (not a regular file): " + path);
    case plat::TReadStatus::TooLarge:
    case plat::TReadStatus::Unreadable:
      return fail(TLevelRead::Refused, "Level file cannot be read: " + path);
  }
  if (bytes.empty()) return fail(TLevelRead::Refused, "Level file is empty: " + path);
  TLevelFileRecord r;
  if (!ParseLevelRecord(bytes.data(), bytes.size(), r))
    return fail(TLevelRead::Refused, "Level file is too short (" + std::to_string(bytes.size()) +
                                         " of " + std::to_string(kLevelFileRecordBytes) +
                                         " bytes): " + path);
  SanitizeLevelRecord(r, changed);
  rec = r;
  if (why) why->clear();
  return TLevelRead::Loaded;
}

std::string LevelFileName(int32_t island, int32_t level) {
  char buf[64];
  // The level gets at least two digits: 2 and 7 give Level2-07.qlv, 2 and 12 give Level2-12.qlv.
  std::snprintf(buf, sizeof buf, "Level%d-%2.2d.qlv", island, level);
  return buf;
}

int32_t IslandLastLevel(int32_t island) {
  // The leading 0 lets the island number serve as the index; islands outside 1..5 give 0.
  static constexpr int32_t kLast[6] = {0, 12, 13, 15, 16, 18};
  return island >= 1 && island <= 5 ? kLast[island] : 0;
}

TLevelParams::TLevelParams(plat::ISystem* system) : system_(system) {}

// Picks a level from the island's range, trying not to repeat the last one. With MinLevel 1 and
// MaxLevel 12 the span is 12; a MaxLevel below MinLevel still gives a span of 1.
int32_t TLevelParams::ReplayPick(uint8_t island) const {
  const int32_t lo = MinLevel[island];
  const int32_t span = std::max<int32_t>(0, MaxLevel[island] - lo) + 1;
  int32_t pick = lo;
  // The limit is needed because a span of 1 can keep giving the last pick; after 100 tries the
  // repeat is accepted.
  for (int draws = 0; draws < 100; ++draws) {
    pick = lo + R(span);
    if (pick != LastPick[island]) break;
  }
  return pick;
}

// Returns false only for a refused file. A missing one is reported, and play goes on with what
// Record already held.
bool TLevelParams::LoadLevel(uint8_t Objective, uint8_t Island, int32_t Level) {
  LoadObjective = Objective;
  LevelNumber = 1;
  const bool known = Island >= 1 && Island <= 5;
  // A level past the island's last means a replay, so a number is picked from the island's range
  // instead.
  if (known && Level > MaxLevel[Island])
    LevelNumber = ReplayPick(Island);
  else
    LevelNumber = Level;
  // An ordinary level is remembered as well, so a replay right after it tries to avoid the same
  // one. An unknown island has no entry.
  if (known) LastPick[Island] = static_cast<uint8_t>(LevelNumber & 0xFF);

  // The :: is needed, as the member of the same name hides the free function.
  LevelFileName = ::LevelFileName(Island, LevelNumber);
  const std::string path = LevelFilesPath + LevelFileName;
  std::string why;
  std::vector<std::string> changed;
  const TLevelRead read = ReadLevelFile(path, Record, &why, &changed);
  if (read == TLevelRead::Loaded) {
    // Played as clamped, and said once per file.
    if (!changed.empty() && toldClamped_.insert(path).second && OnRecordClamped)
      OnRecordClamped("Level file values clamped to their range: " + path + ": " +
                      DescribeChangedFields(changed));
    return true;
  }
  if (system_) system_->MessageBox(why, "Message", plat::TMessageIcon::Error);
  if (read == TLevelRead::Refused) return false;
  // The kept record did not pass through the sanitizer in ReadLevelFile this time, so its ranges
  // are secured here.
  SanitizeLevelRecord(Record);
  return true;
}

// A last pick of 0 matches no level number from 1 up, so the next replay is free to choose.
void TLevelParams::ClearLastPicks() {
  for (uint8_t& p : LastPick) p = 0;
}
