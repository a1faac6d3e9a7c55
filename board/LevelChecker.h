// The level checker of the data pack: refuses a level record the pack should not ship (out of
// range, unwinnable or without a target). The game itself reads any record and clamps it
// (SanitizeLevelRecord). Each problem is one message that names the field, e.g.
// "Board[3,4].ChainLockLevel: 5 is above 2".
#pragma once

#include <string>
#include <vector>

#include "board/LevelParamsClass.h"

// Every problem of the record, in field order; empty when it may go into the pack.
std::vector<std::string> LevelRecordProblems(const TLevelFileRecord& rec);

// True when the record may go into the pack; otherwise false with the first problem in Message.
bool CheckLevelRecord(const TLevelFileRecord& rec, std::string& Message);
