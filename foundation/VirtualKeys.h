// Windows virtual-key codes, as the platform reports keys.
#pragma once

constexpr int VK_BACK = 8;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_F2 = 113;
constexpr int VK_F3 = 114;
constexpr int VK_F5 = 116;
constexpr int VK_F10 = 121;
