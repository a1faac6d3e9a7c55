// The level checker: refuses a level record the game cannot play. Each problem is one
// message that names the field, e.g. "Board[3,4].ChainLockLevel: 5 is above 2".
#pragma once

#include <string>
#include <vector>

#include "board/LevelParamsClass.h"

// Every problem of the record, in field order; empty when the game can play it.
std::vector<std::string> LevelRecordProblems(const TLevelFileRecord& rec);

// True when the record is playable; otherwise false with the first problem in Message.
bool CheckLevelRecord(const TLevelFileRecord& rec, std::string& Message);
