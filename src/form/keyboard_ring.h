#pragma once
// The input fields form a ring: Enter moves the focus to the next field,
// the Up arrow to the previous one. The key still reaches the field.

#include <span>

#include "form/controls.h"

namespace tevaro {

void connectKeyboardRing(std::span<TextField* const> ring);

}  // namespace tevaro
