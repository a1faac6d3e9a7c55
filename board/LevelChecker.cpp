/*
 * Tests a level record rule by rule and collects a message for each broken one, without changing
 * the record. LevelRecordProblems goes on after a problem, so one run lists them together;
 * CheckLevelRecord runs it and hands out the first message. Whether the level has a target is
 * gathered along the way in anyTarget, from the element targets, the spiders and two tile masks,
 * and judged after the board has been read.
 */
#include "board/LevelChecker.h"

#include <string>

namespace {

std::string TileName(int32_t x, int32_t y, const char* field) {
  return "Board[" + std::to_string(x) + "," + std::to_string(y) + "]." + field;
}
std::string MaskName(const char* mask, int32_t x, int32_t y) {
  return std::string(mask) + "[" + std::to_string(x) + "," + std::to_string(y) + "]";
}

struct TTargetField {
  const char* Name;
  int32_t Code;
  int32_t TLevelFileRecord::*Field;
};
// The row order is the order of the messages. The codes must agree with LevelTargetOf, where
// grapes are 4 and plums 6.
constexpr TTargetField kTargets[] = {
    {"TargetBananas", 1, &TLevelFileRecord::TargetBananas},
    {"TargetStrawberries", 2, &TLevelFileRecord::TargetStrawberries},
    {"TargetApples", 3, &TLevelFileRecord::TargetApples},
    {"TargetPlums", 6, &TLevelFileRecord::TargetPlums},
    {"TargetGrapes", 4, &TLevelFileRecord::TargetGrapes},
    {"TargetOranges", 5, &TLevelFileRecord::TargetOranges},
    {"TargetCherries", 7, &TLevelFileRecord::TargetCherries},
    {"TargetGuavas", 8, &TLevelFileRecord::TargetGuavas},
    {"TargetFlowers1", 13, &TLevelFileRecord::TargetFlowers1},
    {"TargetFlowers2", 14, &TLevelFileRecord::TargetFlowers2},
    {"TargetFlowers3", 15, &TLevelFileRecord::TargetFlowers3},
    {"TargetFlowers4", 16, &TLevelFileRecord::TargetFlowers4},
};

}  // namespace

std::vector<std::string> LevelRecordProblems(const TLevelFileRecord& r) {
  std::vector<std::string> p;
  auto add = [&p](const std::string& field, const std::string& what) {
    p.push_back(field + ": " + what);
  };

  if (r.Objective > goBossMode)
    add("Objective", std::to_string(r.Objective) + " is neither 0 (normal) nor 1 (boss)");

  // An Objective out of range counts as not normal, so it is spared the target rule but has to
  // meet the boss energy rule.
  const bool normal = r.Objective == goNormalMode;
  bool anyTarget = false;
  for (const TTargetField& t : kTargets) {
    const int32_t v = r.*t.Field;
    if (v < 0) add(t.Name, std::to_string(v) + " is negative");
    if (v > 0) {
      // Set even when the element is missing from ElementSet, so that mistake does not also bring
      // the message about a level without targets.
      anyTarget = true;
      if (!r.ElementSet.Has(t.Code))
        add(t.Name, std::to_string(v) + " asked but element " + std::to_string(t.Code) +
                        " is not in ElementSet");
    }
  }
  if (r.TargetSpiders < 0) add("TargetSpiders", std::to_string(r.TargetSpiders) + " is negative");
  if (r.TargetSpiders > 0) {
    anyTarget = true;
    // Either value at 0 or below means no waves, and the target could then not be reached.
    if (r.FruitsInterval <= 0 || r.MaxSpidersOnBoard <= 0)
      add("TargetSpiders", "spiders asked but no spider waves come (FruitsInterval " +
                               std::to_string(r.FruitsInterval) + ", MaxSpidersOnBoard " +
                               std::to_string(r.MaxSpidersOnBoard) + ")");
  }

  int32_t lineValues = 0;
  // Codes 17 and 18 do not count here: a set of 3, 17 and 18 holds one line element and is
  // reported.
  for (int32_t c = 1; c <= 16; ++c) lineValues += r.ElementSet.Has(c) ? 1 : 0;
  if (lineValues < 2)
    add("ElementSet", "holds " + std::to_string(lineValues) +
                          " of the line elements 1..16; at least 2 are needed");

  if (r.LevelTime <= 0) add("LevelTime", std::to_string(r.LevelTime) + " is not a positive time");

  int32_t content = 0;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = r.Board(x, y);
      if (t.ObjectKind > okUnused) {
        add(TileName(x, y, "ObjectKind"), std::to_string(t.ObjectKind) + " is not a tile kind");
        // With an unknown kind the other checks of this tile would mean little, and it is not
        // counted as content.
        continue;
      }
      const bool isContent = IsContentTile(t);
      content += isContent ? 1 : 0;
      if (t.ShowBackground > 1)
        add(TileName(x, y, "ShowBackground"), std::to_string(t.ShowBackground) + " is not 0/1");
      if (t.HasWeb > 1) add(TileName(x, y, "HasWeb"), std::to_string(t.HasWeb) + " is not 0/1");
      if (t.IsFruitBomb > 1)
        add(TileName(x, y, "IsFruitBomb"), std::to_string(t.IsFruitBomb) + " is not 0/1");
      if (t.ChainLockLevel > 2)
        add(TileName(x, y, "ChainLockLevel"), std::to_string(t.ChainLockLevel) + " is above 2");
      if (t.DropOffset != 0)
        add(TileName(x, y, "DropOffset"), std::to_string(t.DropOffset) + " is not 0");
      if (!isContent && (t.HasWeb || t.ChainLockLevel || t.IsFruitBomb))
        add(TileName(x, y, "ObjectKind"), "web, chain or bomb on a tile without content");
      const uint8_t frame = r.LockerFrameMask(x, y);
      // A frame value brings one message at most: 5 on a tile without content is reported just as
      // above 2.
      if (frame > 2)
        add(MaskName("LockerFrameMask", x, y), std::to_string(frame) + " is above 2");
      else if (frame > 0 && !isContent)
        add(MaskName("LockerFrameMask", x, y), "gold-tile frame on a tile without content");
      if (r.PotionMask(x, y) != 0 && !isContent)
        add(MaskName("PotionMask", x, y), "potion on a tile without content");
    }
  if (content < 3) add("Board", std::to_string(content) + " content tiles; at least 3 are needed");

  // Gold tiles and potions have no target field; the marked cells are the target, so this must
  // come before the test for a missing one.
  if (LevelGoldTileTarget(r) > 0 || LevelPotionTarget(r) > 0) anyTarget = true;
  if (normal && !anyTarget) add("Objective", "a normal level needs at least one target");

  if (r.FruitsInterval < 0)
    add("FruitsInterval", std::to_string(r.FruitsInterval) + " is negative");
  if (r.MaxSpidersOnBoard < 0 || r.MaxSpidersOnBoard > 20)
    add("MaxSpidersOnBoard", std::to_string(r.MaxSpidersOnBoard) + " is outside 0..20");
  // The text spells out 192, the cells of the board, and has to follow a change of its size.
  if (r.MaxWebs < 0 || r.MaxWebs > kBoardCols * kBoardRows)
    add("MaxWebs", std::to_string(r.MaxWebs) + " is outside 0..192");
  if (r.OneWebEveryProb < 1)
    add("OneWebEveryProb", std::to_string(r.OneWebEveryProb) + " is below 1");
  if (r.FullRequiredFruits < 1)
    add("FullRequiredFruits", std::to_string(r.FullRequiredFruits) + " is below 1");
  if (r.OneUniFruitEveryInterval < 0)
    add("OneUniFruitEveryInterval", std::to_string(r.OneUniFruitEveryInterval) + " is negative");
  if (r.MaxUniFruitOnBoard < 0)
    add("MaxUniFruitOnBoard", std::to_string(r.MaxUniFruitOnBoard) + " is negative");
  if (r.BonusElementKind > elSpider)
    add("BonusElementKind", std::to_string(r.BonusElementKind) + " is not an element kind");
  if (r.BonusElementCount < 0)
    add("BonusElementCount", std::to_string(r.BonusElementCount) + " is negative");

  const TBossParams& b = r.BossParams;
  const std::pair<const char*, int32_t> boss[] = {
      {"BossParams.Energy", b.Energy},
      {"BossParams.RefTimeForAbsorbAttempt", b.RefTimeForAbsorbAttempt},
      {"BossParams.HitsToCancelAbsorbAttempt", b.HitsToCancelAbsorbAttempt},
      {"BossParams.OneAbsorbedTime", b.OneAbsorbedTime},
      {"BossParams.PreparingTime", b.PreparingTime},
      {"BossParams.AbsorbingTime", b.AbsorbingTime},
      {"BossParams.FinishingTime", b.FinishingTime}};
  for (const auto& [name, v] : boss)
    if (v < 0) add(name, std::to_string(v) + " is negative");
  // On a boss level an Energy of -1 is reported twice, as negative and as too low; 0 is reported
  // just here.
  if (!normal && b.Energy < 1)
    add("BossParams.Energy", std::to_string(b.Energy) + ": a boss level needs energy of 1 or more");
  return p;
}

bool CheckLevelRecord(const TLevelFileRecord& rec, std::string& Message) {
  const std::vector<std::string> problems = LevelRecordProblems(rec);
  // Message is emptied on success, so no text from an earlier call is left in it.
  Message = problems.empty() ? std::string() : problems.front();
  return problems.empty();
}
