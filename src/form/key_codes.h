#pragma once
// The key and character codes that a field's key notifications carry and the
// handlers look at: the codes of the classic desktop.

#include <cstdint>

namespace tevaro {

inline constexpr std::int16_t kKeyUp = 38;      // key-down code of the Up arrow
inline constexpr std::int16_t kCharEnter = 13;  // key-press character of Enter

}  // namespace tevaro
