// Which of the upgrade book's stickers are shown, as the save keeps them.
#pragma once

#include <array>

constexpr int kStickerCount = 32;
// The sticker types run 1..21: type 1, then one per island and slot.
constexpr int kStickerTypeCount = 22;
using TStickerShownFlags = std::array<bool, kStickerCount>;
