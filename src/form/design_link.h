#pragma once
// A design as a link: the five operating values written into an address's
// fragment ("tj=160&rjg=0.5&pv=50&tu=30&rgk=1"), free of any locale, and read
// back from one. A link's values go into their fields through the same
// handlers a typed value goes through, so a value out of range ends where
// typing it would. A link that cannot be read whole is not taken at all:
// the window keeps its values, and the notice says which part of the link
// could not be read.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "engine/operating_values.h"
#include "form/window_controls.h"

namespace tevaro {

// Each operating value's key in a link, one row per quantity.
struct LinkKey {
    Quantity quantity;
    const char* key;
};
inline constexpr std::array<LinkKey, kQuantityCount> kLinkKeys{{
    {.quantity = Quantity::JunctionTemperature, .key = "tj"},
    {.quantity = Quantity::JunctionToCaseResistance, .key = "rjg"},
    {.quantity = Quantity::PowerLoss, .key = "pv"},
    {.quantity = Quantity::AmbientTemperature, .key = "tu"},
    {.quantity = Quantity::CaseToSinkResistance, .key = "rgk"},
}};

constexpr bool everyQuantityHasItsOwnKey()
{
    for (std::size_t i = 0; i < kLinkKeys.size(); ++i) {
        if (indexOf(kLinkKeys[i].quantity) != i || !kLinkKeys[i].key || !*kLinkKeys[i].key) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(kLinkKeys[i].key) == kLinkKeys[j].key) return false;
    }
    return true;
}
static_assert(everyQuantityHasItsOwnKey(), "row i of the link keys is quantity i, with a key of its own");

// The fragment (without "#") for the values the window computes with: the
// four slider-backed values from their sliders, the power from its field.
// Nothing while the power's text holds no number.
std::optional<std::string> designFragment(const WindowControls& controls, const NumberFormat& fmt);

// What a link's fragment holds: a value for each quantity it names, and each
// part of it that could not be read, in the order they stand.
struct DesignLink {
    enum class Fault : std::uint8_t { NoNumber, Empty, Twice, NotOurs };
    struct Unread {
        Fault fault;
        std::optional<Quantity> quantity;  // none for a part that is not ours
        std::string part;                  // as it stands in the link, decoded and cut short
    };
    std::array<std::optional<double>, kQuantityCount> values;
    std::vector<Unread> unread;

    bool readWhole() const { return unread.empty(); }
};
DesignLink readDesignFragment(std::string_view fragment);

// What becomes of a value the link does not name: it keeps what its field
// shows (a page opened with the link shows the start values), or it goes
// back to its start value (the address changed under an open page, which
// then shows what a page opened with that address shows).
enum class ValuesNotNamed : std::uint8_t { Kept, BackToStart };

// Types each value of a link read whole into its field, as a user would, and
// leaves the field, so that its handlers check it; a field whose text
// skipField(quantity) refuses stays as it is. Of a link not read whole no
// value is typed, but the values not named go back to their start all the same.
template <typename SkipField>
void typeDesignLink(const WindowControls& controls, const DesignLink& link, const NumberFormat& fmt,
                    ValuesNotNamed notNamed, SkipField skipField)
{
    for (const Quantity q : kQuantities) {
        const auto& named = link.values[indexOf(q)];
        std::optional<double> value = link.readWhole() ? named : std::nullopt;
        if (!value && notNamed == ValuesNotNamed::BackToStart) value = startValue(q);
        if (!value || skipField(q)) continue;
        TextField& field = controls.field(q);
        field.setText(WriteNumber(*value, fmt));
        raise(field.on.focusLost);
    }
}

// What the page says of a link it could not read whole, in German: which
// part, and that the window keeps its values. Empty for a link read whole.
std::string designLinkNotice(const DesignLink& link);

}  // namespace tevaro
