// Level sources: readable text (fields plus an ASCII board) compiled to level records.
#pragma once

#include <string>
#include <vector>

#include "board/LevelParamsClass.h"

namespace gen {

// Parses one level source; false with a message on a bad source.
bool ParseLevelSource(const std::string& text, TLevelFileRecord& rec, std::string& error);

// The element codes a level's source asks for, in the order of its target lines (spiders
// left out); the generation fails when the source cannot be read.
std::vector<int> LevelTargetCodes(int island, int level);

// The board picture of a level: used tiles' backgrounds and the border.
void DrawBoardPicture(const TLevelFileRecord& rec, const std::string& path);

}  // namespace gen
