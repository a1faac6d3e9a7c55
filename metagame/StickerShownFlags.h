// Which of the upgrade book's stickers are shown, as the save keeps them.
#pragma once

#include <array>

constexpr int kStickerCount = 32;
using TStickerShownFlags = std::array<bool, kStickerCount>;
