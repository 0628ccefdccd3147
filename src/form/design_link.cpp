/*
 * Writes the window's operating point as a fragment of key=value parts in a fixed, locale-free
 * form, and reads such a fragment back into a DesignLink. Reading keeps each value and records
 * every part it could not take, with its fault, for the German notice. Each part is split off at
 * "&", percent-decoded, and then split at its first "=".
 */
#include "form/design_link.h"

#include <algorithm>

#include "form/results_display.h"
#include "form/window_table.h"

namespace tevaro {
namespace {

// A link's numbers are the same in every locale: a decimal point, no grouping.
NumberFormat linkNumbers() { return {".", ""}; }

// At most this many bytes of a part are repeated in the notice, cut where a
// character begins.
constexpr std::size_t kShownPartBytes = 40;

std::string shownPart(std::string_view part)
{
    if (part.size() <= kShownPartBytes) return std::string(part);
    std::size_t end = kShownPartBytes;
    while (end > 0 && (static_cast<unsigned char>(part[end]) & 0xC0) == 0x80) --end;
    return std::string(part.substr(0, end)) + "…";
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text a link's part stands for, its %XX escapes decoded; a stray "%"
// stays as it is.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must lie within the text, so "%4" at the end is copied as it stands.
        // Parts are split at "&" before decoding, so an escaped "&" stays inside its part; an
        // escaped "=" is decoded before the split at "=", so it separates key from value.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<Quantity> quantityOfKey(std::string_view key)
{
    // Keys are matched exactly, byte for byte, against kLinkKeys.
    const auto row = std::find_if(kLinkKeys.begin(), kLinkKeys.end(), [&](const LinkKey& k) { return key == k.key; });
    if (row == kLinkKeys.end()) return std::nullopt;
    return row->quantity;
}

}  // namespace

std::optional<std::string> designFragment(const WindowControls& controls, const NumberFormat& fmt)
{
    const auto point = operatingPointShown(controls, fmt);
    if (!point) return std::nullopt;
    std::string fragment;
    for (const LinkKey& k : kLinkKeys) {
        if (!fragment.empty()) fragment += '&';
        fragment += std::string(k.key) + "=" + WriteNumber((*point)[k.quantity], linkNumbers());
    }
    return fragment;
}

DesignLink readDesignFragment(std::string_view fragment)
{
    DesignLink link;
    std::array<bool, kQuantityCount> named{};
    std::size_t from = 0;
    while (from <= fragment.size() && !fragment.empty()) {
        // After the last "&", find gives npos, which min turns into the fragment's end; from then
        // lies one past the end, and the loop stops.
        const std::size_t end = std::min(fragment.find('&', from), fragment.size());
        const std::string_view part = fragment.substr(from, end - from);
        from = end + 1;
        if (part.empty()) continue;  // "a=1&&b=2", or a "&" at either end
        const std::string decoded = percentDecoded(part);
        // A key with no "=" after it has an empty value.
        const std::size_t equals = std::min(decoded.find('='), decoded.size());
        const auto quantity = quantityOfKey(std::string_view(decoded).substr(0, equals));
        if (!quantity) {
            link.unread.push_back({DesignLink::Fault::NotOurs, std::nullopt, shownPart(decoded)});
            continue;
        }
        const std::string_view text = std::string_view(decoded).substr(std::min(equals + 1, decoded.size()));
        const std::size_t i = indexOf(*quantity);
        const auto value = ReadNumber(text, linkNumbers());
        // named is set even for a faulty part, so "pv=&pv=50" records Empty and then Twice, and
        // the value stays unset. A second good value never overwrites the first.
        if (named[i]) link.unread.push_back({DesignLink::Fault::Twice, quantity, shownPart(decoded.substr(0, equals))});
        else if (text.empty()) link.unread.push_back({DesignLink::Fault::Empty, quantity, shownPart(decoded)});
        else if (!value) link.unread.push_back({DesignLink::Fault::NoNumber, quantity, shownPart(decoded)});
        else link.values[i] = value;
        named[i] = true;
    }
    return link;
}

std::string designLinkNotice(const DesignLink& link)
{
    // A link read whole has no notice, so an empty string means there is nothing to show.
    if (link.readWhole()) return {};
    std::string notice = "Der Link ließ sich nicht lesen: ";
    for (std::size_t n = 0; n < link.unread.size(); ++n) {
        const DesignLink::Unread& unread = link.unread[n];
        const std::string quoted = "„" + unread.part + "“";
        // A part that is not ours names no quantity, so its text is quoted alone; every other
        // fault quotes the part after its row's tooltip.
        const std::string named = unread.quantity ? std::string(inputRow(*unread.quantity).tooltip) + " " + quoted : "";
        if (n > 0) notice += "; ";
        switch (unread.fault) {
        case DesignLink::Fault::NoNumber: notice += named + " ist keine Zahl"; break;
        case DesignLink::Fault::Empty: notice += named + " ist leer"; break;
        case DesignLink::Fault::Twice: notice += named + " steht zweimal darin"; break;
        case DesignLink::Fault::NotOurs: notice += quoted + " ist kein Wert von " + std::string(kWindowTitle); break;
        }
    }
    return notice + ". " + kWindowTitle + " zeigt die Startwerte.";
}

}  // namespace tevaro
