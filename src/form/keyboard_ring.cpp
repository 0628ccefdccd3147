/*
 * Connects each field's key notification to its two neighbours in a ring.
 */
#include "form/keyboard_ring.h"

namespace tevaro {

void connectKeyboardRing(std::span<TextField* const> ring)
{
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indices wrap around: with five fields, field 4's next is field 0 and field 0's previous
        // is field 4.
        TextField* next = ring[(i + 1) % n];
        TextField* previous = ring[(i + n - 1) % n];
        ring[i]->on.key = [next, previous](FieldKey key) { (key == FieldKey::Next ? next : previous)->setFocus(); };
    }
}

}  // namespace tevaro
