#include "form/keyboard_ring.h"

#include "form/key_codes.h"

namespace tevaro {

void connectKeyboardRing(std::span<TextField* const> ring)
{
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        TextField* next = ring[(i + 1) % n];
        TextField* previous = ring[(i + n - 1) % n];
        ring[i]->on.keyPress = [next](std::int16_t charCode) {
            if (charCode == kCharEnter) next->setFocus();
        };
        ring[i]->on.keyDown = [previous](std::int16_t keyCode, std::int16_t /*shift*/) {
            if (keyCode == kKeyUp) previous->setFocus();
        };
    }
}

}  // namespace tevaro
