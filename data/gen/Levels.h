// Level sources: readable text (fields plus an ASCII board) compiled to level records.
#pragma once

#include <string>

#include "board/LevelParamsClass.h"

namespace gen {

// Parses one level source; false with a message on a bad source.
bool ParseLevelSource(const std::string& text, TLevelFileRecord& rec, std::string& error);

// The board picture of a level: used tiles' backgrounds and the border.
void DrawBoardPicture(const TLevelFileRecord& rec, const std::string& path);

}  // namespace gen
