/*
 * Compiles each level's text into a record, checks it, then writes the level file and draws its
 * board picture. The text is read in two modes: keyed field lines until "board", then raw rows
 * until "end", after which keyed lines may follow again. The rows are turned into tiles only once
 * the whole text is read, because the tiles need the element set. Parse errors come back as a
 * message, and the job adds the file name and stops the generation.
 */
#include "Levels.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "Gen.h"
#include "board/LevelChecker.h"

namespace gen {
namespace {

// Codes 1 to 16 are element codes as in the "elements" line; 29, the spiders, lies outside that
// range. Each code here needs its case in TargetField.
const std::map<std::string, int> kTargetNames = {
    {"bananas", 1},  {"strawberries", 2}, {"apples", 3},  {"grapes", 4},   {"oranges", 5},
    {"plums", 6},    {"cherries", 7},     {"guavas", 8},  {"flower1", 13}, {"flower2", 14},
    {"flower3", 15}, {"flower4", 16},     {"spiders", 29}};

const std::map<std::string, TElementKind> kKinds = {{"fruit", elFruit},
                                                    {"flower", elFlower},
                                                    {"potion", elPotion},
                                                    {"goldtile", elGoldTile},
                                                    {"spider", elSpider}};

// Covers exactly the codes in kTargetNames, so the parser can write through the result without a
// null test once the name is found.
int32_t* TargetField(TLevelFileRecord& r, int code) {
  switch (code) {
    case 1:
      return &r.TargetBananas;
    case 2:
      return &r.TargetStrawberries;
    case 3:
      return &r.TargetApples;
    case 4:
      return &r.TargetGrapes;
    case 5:
      return &r.TargetOranges;
    case 6:
      return &r.TargetPlums;
    case 7:
      return &r.TargetCherries;
    case 8:
      return &r.TargetGuavas;
    case 13:
      return &r.TargetFlowers1;
    case 14:
      return &r.TargetFlowers2;
    case 15:
      return &r.TargetFlowers3;
    case 16:
      return &r.TargetFlowers4;
    case 29:
      return &r.TargetSpiders;
    default:
      return nullptr;
  }
}

// Reads "key value key value ..." pairs into the named fields.
bool ReadPairs(std::istringstream& ls, std::map<std::string, int32_t*> fields, std::string& error) {
  std::string key;
  int32_t value = 0;
  // Pairs may come in any order, and a repeated key keeps its last value. A number that is absent,
  // malformed or too big for 32 bits counts as missing. Pairs before an error are already stored.
  while (ls >> key) {
    if (!(ls >> value)) {
      error = "missing value for " + key;
      return false;
    }
    auto it = fields.find(key);
    if (it == fields.end()) {
      error = "unknown field " + key;
      return false;
    }
    *it->second = value;
  }
  return true;
}

}  // namespace

std::vector<int> LevelTargetCodes(int island, int level) {
  char name[40];
  std::snprintf(name, sizeof name, "/levels/Level%d-%02d.txt", island, level);
  std::vector<int> codes;
  // The same file name pattern as in AddLevelJobs, such as Level2-07.txt. The source is scanned
  // for target lines alone, without the checks of ParseLevelSource.
  std::istringstream in(ReadText(Opt().Source + name));
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    std::string key, target;
    if (!(ls >> key >> target) || key != "target") continue;
    auto it = kTargetNames.find(target);
    // Unknown names are passed over here; ParseLevelSource is the one that reports them.
    if (it != kTargetNames.end() && it->second != 29) codes.push_back(it->second);
  }
  return codes;
}

bool ParseLevelSource(const std::string& text, TLevelFileRecord& rec, std::string& error) {
  // Starts from a fresh record, so nothing of an earlier level stays. After a failure the record
  // is partly filled and must not be used.
  rec = TLevelFileRecord{};
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> board;
  bool inBoard = false, ended = false;
  while (std::getline(in, line)) {
    // Files with Windows line ends would otherwise fail the 16-character row test and the match
    // with "end".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Board rows are taken before the comment test below, since '#' opens a comment outside the
    // board but is a plain tile inside it. Empty lines count as rows here too.
    if (inBoard) {
      if (line == "end") {
        inBoard = false;
        ended = true;
        continue;
      }
      board.push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string key;
    ls >> key;
    if (key == "objective") {
      std::string v;
      ls >> v;
      if (v == "normal")
        rec.Objective = goNormalMode;
      else if (v == "boss")
        rec.Objective = goBossMode;
      else {
        error = "objective must be normal or boss";
        return false;
      }
    } else if (key == "time") {
      ls >> rec.LevelTime;
    } else if (key == "elements") {
      int c;
      // Stops at the first word that is not a number.
      while (ls >> c) {
        if (c < 1 || c > 16) {
          error = "element code out of 1..16";
          return false;
        }
        rec.ElementSet.Include(c);
      }
    } else if (key == "target") {
      std::string name;
      int32_t v = 0;
      ls >> name >> v;
      auto it = kTargetNames.find(name);
      if (it == kTargetNames.end()) {
        error = "unknown target " + name;
        return false;
      }
      *TargetField(rec, it->second) = v;
    } else if (key == "spiders") {
      if (!ReadPairs(ls,
                     {{"interval", &rec.FruitsInterval},
                      {"max", &rec.MaxSpidersOnBoard},
                      {"webs", &rec.MaxWebs},
                      {"odds", &rec.OneWebEveryProb}},
                     error))
        return false;
    } else if (key == "energy") {
      ls >> rec.FullRequiredFruits;
    } else if (key == "bubbles") {
      if (!ReadPairs(ls,
                     {{"every", &rec.OneUniFruitEveryInterval}, {"max", &rec.MaxUniFruitOnBoard}},
                     error))
        return false;
    } else if (key == "bonus") {
      std::string kind;
      ls >> kind >> rec.BonusElementCount;
      auto it = kKinds.find(kind);
      if (it == kKinds.end()) {
        error = "unknown bonus kind " + kind;
        return false;
      }
      rec.BonusElementKind = it->second;
    } else if (key == "boss") {
      // Keys left out keep the values the fresh record gave them.
      TBossParams& b = rec.BossParams;
      if (!ReadPairs(ls,
                     {{"energy", &b.Energy},
                      {"ref", &b.RefTimeForAbsorbAttempt},
                      {"hits", &b.HitsToCancelAbsorbAttempt},
                      {"absorbed", &b.OneAbsorbedTime},
                      {"preparing", &b.PreparingTime},
                      {"absorbing", &b.AbsorbingTime},
                      {"finishing", &b.FinishingTime}},
                     error))
        return false;
    } else if (key == "board") {
      inBoard = true;
    } else {
      error = "unknown line: " + line;
      return false;
    }
  }
  // A board without its "end" line gets this message too, even with 12 rows.
  if (!ended || board.size() != static_cast<size_t>(kBoardRows)) {
    error = "the board needs 12 rows between 'board' and 'end'";
    return false;
  }
  // The first line value of the set stands on every tile; the level start draws anew.
  uint8_t firstCode = 1;
  // Takes the lowest code in the set: elements 5 3 9 give 3. An empty set leaves 1.
  for (int c = 1; c <= 16; ++c)
    if (rec.ElementSet.Has(c)) {
      firstCode = static_cast<uint8_t>(c);
      break;
    }
  for (int y = 1; y <= kBoardRows; ++y) {
    const std::string& row = board[static_cast<size_t>(y - 1)];
    // The length is exact, so a trailing space is an error.
    if (row.size() != static_cast<size_t>(kBoardCols)) {
      error = "board row " + std::to_string(y) + " must have 16 characters";
      return false;
    }
    for (int x = 1; x <= kBoardCols; ++x) {
      char ch = row[static_cast<size_t>(x - 1)];
      TBoardTile& t = rec.Board(x, y);
      // Gives colours 1 to 3. The y term is a multiple of 3 and drops out, so the colour goes by
      // column: x = 1, 2, 3 give 2, 3, 1.
      t.LockerColor = static_cast<uint8_t>(1 + (x * 7 + y * 3) % 3);
      // These defaults make a plain fruit tile; the character below changes only what differs from
      // it.
      t.MultiBubbleElement = 1;
      t.ElementCode = firstCode;
      t.ObjectKind = okFruit;
      switch (ch) {
        case '.':
          t.ObjectKind = okUnused;
          t.ElementCode = 0;
          break;
        case ':':
          // Unused like '.', but with its background shown.
          t.ObjectKind = okUnused;
          t.ElementCode = 0;
          t.ShowBackground = 1;
          break;
        case '#':
          break;
        case '1':
          // Locker frames and potions go into masks of the record beside the board, so the tile
          // itself stays a plain fruit.
          rec.LockerFrameMask(x, y) = 1;
          break;
        case '2':
          rec.LockerFrameMask(x, y) = 2;
          break;
        case 'c':
          t.ChainLockLevel = 1;
          break;
        case 'C':
          t.ChainLockLevel = 2;
          break;
        case 'w':
          t.HasWeb = 1;
          break;
        case 'p':
          rec.PotionMask(x, y) = 1;
          break;
        case '*':
          t.IsFruitBomb = 1;
          break;
        default:
          error = std::string("unknown board character '") + ch + "'";
          return false;
      }
    }
  }
  return true;
}

void AddLevelJobs() {
  // Levels per island, 74 in all; each needs its source file, or its job stops the generation.
  static const int kLevels[5] = {12, 13, 15, 16, 18};
  for (int island = 1; island <= 5; ++island)
    for (int level = 1; level <= kLevels[island - 1]; ++level) {
      char base[32];
      std::snprintf(base, sizeof base, "Level%d-%02d", island, level);
      std::string name = base;
      // The name is captured by copy, because the job runs on a worker after this loop has ended.
      AddJob("Levels/" + name, [name] {
        std::string src = Opt().Source + "/levels/" + name + ".txt";
        TLevelFileRecord rec;
        std::string error;
        if (!ParseLevelSource(ReadText(src), rec, error)) Fail(src + ": " + error);
        // The parser checks only the form of the text; the record has to pass this check before
        // any output is written.
        if (!CheckLevelRecord(rec, error)) Fail(src + ": " + error);
        if (!WriteLevelFile(OutPath("Levels/" + name + ".qlv"), rec))
          Fail("cannot write level " + name);
        DrawBoardPicture(rec, OutPath("Images/Board/" + name + ".png"));
      });
    }
}

}  // namespace gen
