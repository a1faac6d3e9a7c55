#include "board/LevelParamsClass.h"

#include <algorithm>
#include <cstdio>

#include "foundation/BinaryIO.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "platform/Platform.h"

namespace {

constexpr size_t kOffTargets = 4;
constexpr size_t kOffElementSet = 56;
constexpr size_t kOffLevelTime = 88;
constexpr size_t kOffBoard = 92;
constexpr size_t kOffFrameMask = 3932;
constexpr size_t kOffPotionMask = 4124;
constexpr size_t kOffReservedMask = 4316;
constexpr size_t kOffFruitsInterval = 4508;
constexpr size_t kOffBonusKind = 4536;
constexpr size_t kOffBonusCount = 4540;
constexpr size_t kOffBoss = 4544;

// The thirteen targets in stored order.
int32_t* TargetField(TLevelFileRecord& r, int i) {
  int32_t* f[13] = {&r.TargetBananas,  &r.TargetStrawberries, &r.TargetApples,   &r.TargetPlums,
                    &r.TargetGrapes,   &r.TargetOranges,      &r.TargetCherries, &r.TargetGuavas,
                    &r.TargetFlowers1, &r.TargetFlowers2,     &r.TargetFlowers3, &r.TargetFlowers4,
                    &r.TargetSpiders};
  return f[i];
}

// The seven spider/energy/uni integers from offset 4508 in stored order.
int32_t* TailField(TLevelFileRecord& r, int i) {
  int32_t* f[7] = {&r.FruitsInterval,    &r.MaxSpidersOnBoard,  &r.MaxWebs,
                   &r.OneWebEveryProb,   &r.FullRequiredFruits, &r.OneUniFruitEveryInterval,
                   &r.MaxUniFruitOnBoard};
  return f[i];
}

int32_t* BossField(TBossParams& b, int i) {
  int32_t* f[7] = {&b.Energy,          &b.RefTimeForAbsorbAttempt, &b.HitsToCancelAbsorbAttempt,
                   &b.OneAbsorbedTime, &b.PreparingTime,           &b.AbsorbingTime,
                   &b.FinishingTime};
  return f[i];
}

void WriteMask(const TTileByteMask& m, uint8_t* d) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) d[(x - 1) * 12 + (y - 1)] = m(x, y);
}
void ReadMask(const uint8_t* s, TTileByteMask& m) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) m(x, y) = s[(x - 1) * 12 + (y - 1)];
}

// Clamps and counts a change.
template <class T>
void Clamp(T& v, T lo, T hi, int32_t& changes) {
  T c = std::min(std::max(v, lo), hi);
  if (c != v) {
    v = c;
    ++changes;
  }
}
void Flag(uint8_t& v, int32_t& changes) {
  if (v > 1) {
    v = 1;
    ++changes;
  }
}

}  // namespace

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

int32_t LevelGoldTileTarget(const TLevelFileRecord& r) {
  int32_t sum = 0;
  for (const auto& col : r.LockerFrameMask.Cells)
    for (uint8_t v : col) sum += v;
  return sum;
}

int32_t LevelPotionTarget(const TLevelFileRecord& r) {
  int32_t n = 0;
  for (const auto& col : r.PotionMask.Cells)
    for (uint8_t v : col) n += v != 0 ? 1 : 0;
  return n;
}

std::vector<uint8_t> SerializeLevelRecord(const TLevelFileRecord& rec) {
  TLevelFileRecord r = rec;  // the field tables take non-const pointers
  std::vector<uint8_t> out(kLevelFileRecordBytes, 0);
  uint8_t* d = out.data();
  d[0] = r.Objective;
  for (int i = 0; i < 13; ++i) bin::WriteI32(d + kOffTargets + 4 * i, *TargetField(r, i));
  std::copy(r.ElementSet.Bytes, r.ElementSet.Bytes + 32, d + kOffElementSet);
  bin::WriteI32(d + kOffLevelTime, r.LevelTime);
  WriteBoardData(r.Board, d + kOffBoard);
  WriteMask(r.LockerFrameMask, d + kOffFrameMask);
  WriteMask(r.PotionMask, d + kOffPotionMask);
  WriteMask(r.ReservedMask, d + kOffReservedMask);
  for (int i = 0; i < 7; ++i) bin::WriteI32(d + kOffFruitsInterval + 4 * i, *TailField(r, i));
  d[kOffBonusKind] = r.BonusElementKind;
  bin::WriteI32(d + kOffBonusCount, r.BonusElementCount);
  for (int i = 0; i < 7; ++i) bin::WriteI32(d + kOffBoss + 4 * i, *BossField(r.BossParams, i));
  return out;
}

bool ParseLevelRecord(const uint8_t* s, size_t size, TLevelFileRecord& out) {
  if (s == nullptr || size < kLevelFileRecordBytes) return false;
  TLevelFileRecord r;
  r.Objective = s[0];
  for (int i = 0; i < 13; ++i) *TargetField(r, i) = bin::ReadI32(s + kOffTargets + 4 * i);
  std::copy(s + kOffElementSet, s + kOffElementSet + 32, r.ElementSet.Bytes);
  r.LevelTime = bin::ReadI32(s + kOffLevelTime);
  ReadBoardData(s + kOffBoard, r.Board);
  ReadMask(s + kOffFrameMask, r.LockerFrameMask);
  ReadMask(s + kOffPotionMask, r.PotionMask);
  ReadMask(s + kOffReservedMask, r.ReservedMask);
  for (int i = 0; i < 7; ++i) *TailField(r, i) = bin::ReadI32(s + kOffFruitsInterval + 4 * i);
  r.BonusElementKind = s[kOffBonusKind];
  r.BonusElementCount = bin::ReadI32(s + kOffBonusCount);
  for (int i = 0; i < 7; ++i) *BossField(r.BossParams, i) = bin::ReadI32(s + kOffBoss + 4 * i);
  out = r;
  return true;
}

int32_t SanitizeLevelRecord(TLevelFileRecord& r) {
  int32_t ch = 0;
  if (r.Objective > goBossMode) {
    r.Objective = goNormalMode;
    ++ch;
  }
  for (int i = 0; i < 13; ++i) Clamp<int32_t>(*TargetField(r, i), 0, 100000, ch);

  // Only codes 1..18 may be drawn; a set without a line value falls back to the fruits 1..8.
  TElementSet set;
  for (int32_t c = 1; c <= 18; ++c)
    if (r.ElementSet.Has(c)) set.Include(c);
  if (!set.HasAnyOf(1, 16)) set = TElementSet::Range(1, 8);
  if (!(set == r.ElementSet)) {
    r.ElementSet = set;
    ++ch;
  }
  Clamp<int32_t>(r.LevelTime, 1, 86400, ch);

  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = r.Board(x, y);
      if (t.ObjectKind > okUnused) {
        t.ObjectKind = okUnused;
        ++ch;
      }
      Flag(t.ShowBackground, ch);
      Flag(t.HasWeb, ch);
      Flag(t.IsFruitBomb, ch);
      Clamp<uint8_t>(t.ChainLockLevel, 0, 2, ch);
      Clamp<uint8_t>(t.LockerColor, 1, 3, ch);
      if (t.ElementCode > ecPotion2) {
        t.ElementCode = ecBananas;
        ++ch;
      }
      if (t.WormState != 0 || t.WormTime != 0 || t.DropOffset != 0) {
        t.WormState = 0;
        t.WormTime = 0;
        t.DropOffset = 0;
        ++ch;
      }
      const bool content = IsContentTile(t);
      if (!content && (t.HasWeb || t.ChainLockLevel || t.IsFruitBomb)) {
        t.HasWeb = 0;
        t.ChainLockLevel = 0;
        t.IsFruitBomb = 0;
        ++ch;
      }
      uint8_t& frame = r.LockerFrameMask(x, y);
      Clamp<uint8_t>(frame, 0, 2, ch);
      if (!content && frame != 0) {
        frame = 0;
        ++ch;
      }
      uint8_t& potion = r.PotionMask(x, y);
      Flag(potion, ch);
      if (!content && potion != 0) {
        potion = 0;
        ++ch;
      }
    }

  Clamp<int32_t>(r.FruitsInterval, 0, 1000000, ch);
  Clamp<int32_t>(r.MaxSpidersOnBoard, 0, 20, ch);
  Clamp<int32_t>(r.MaxWebs, 0, kBoardCols * kBoardRows, ch);
  Clamp<int32_t>(r.OneWebEveryProb, 1, 1000000, ch);
  Clamp<int32_t>(r.FullRequiredFruits, 1, 1000000, ch);
  Clamp<int32_t>(r.OneUniFruitEveryInterval, 0, 1000000, ch);
  if (r.BonusElementKind > elSpider) {
    r.BonusElementKind = elFruit;
    ++ch;
  }
  Clamp<int32_t>(r.BonusElementCount, 0, 1000000, ch);
  for (int i = 0; i < 7; ++i) Clamp<int32_t>(*BossField(r.BossParams, i), 0, 10000000, ch);
  Clamp<int32_t>(r.BossParams.Energy, 1, 10000000, ch);
  return ch;
}

bool WriteLevelFile(const std::string& path, const TLevelFileRecord& rec) {
  return plat::WriteFileAtomic(path, SerializeLevelRecord(rec));
}

TLevelRead ReadLevelFile(const std::string& path, TLevelFileRecord& rec, std::string* why) {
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
  SanitizeLevelRecord(r);
  rec = r;
  if (why) why->clear();
  return TLevelRead::Loaded;
}

std::string LevelFileName(int32_t island, int32_t level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Level%d-%2.2d.qlv", island, level);
  return buf;
}

int32_t IslandLastLevel(int32_t island) {
  static constexpr int32_t kLast[6] = {0, 12, 13, 15, 16, 18};
  return island >= 1 && island <= 5 ? kLast[island] : 0;
}

TLevelParams::TLevelParams(void*) {}

int32_t TLevelParams::ReplayPick(uint8_t island) const {
  const int32_t lo = MinLevel[island];
  const int32_t span = std::max<int32_t>(0, MaxLevel[island] - lo) + 1;
  int32_t pick = lo;
  for (int draws = 0; draws < 100; ++draws) {
    pick = lo + R(span);
    if (pick != LastPick[island]) break;
  }
  return pick;
}

bool TLevelParams::LoadLevel(uint8_t Objective, uint8_t Island, int32_t Level) {
  LoadObjective = Objective;
  LevelNumber = 1;
  const bool known = Island >= 1 && Island <= 5;
  if (known && Level > MaxLevel[Island])
    LevelNumber = ReplayPick(Island);
  else
    LevelNumber = Level;
  if (known) LastPick[Island] = static_cast<uint8_t>(LevelNumber & 0xFF);

  LevelFileName = ::LevelFileName(Island, LevelNumber);
  const std::string path = LevelFilesPath + LevelFileName;
  std::string why;
  const TLevelRead read = ReadLevelFile(path, Record, &why);
  if (read == TLevelRead::Loaded) return true;
  if (plat::HasCurrent())
    plat::Current().System().MessageBox(why, "Message", plat::TMessageIcon::Error);
  if (read == TLevelRead::Refused) return false;
  SanitizeLevelRecord(Record);
  return true;
}

void TLevelParams::ClearLastPicks() {
  for (uint8_t& p : LastPick) p = 0;
}
