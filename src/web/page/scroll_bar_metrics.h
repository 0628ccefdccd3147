#pragma once
// The desktop's scroll bars (Qt's Fusion style) as the page draws them: an
// arrow button at each end of this width, and a thumb that takes the share of
// the groove that a large step has of the whole travel, but never less than
// this length.

#include <algorithm>

#include "form/window_table.h"

namespace tevaro::web {

inline constexpr int kArrowButton = 14;
inline constexpr int kMinimumThumb = 27;

inline int thumbLength(const SliderRow& row)
{
    const SliderSpan span = sliderSpan(row.quantity);
    const int groove = toPixels(row.place.width) - 2 * kArrowButton;
    const int range = span.maximum - span.minimum;
    return std::max(kMinimumThumb, groove * row.largeStep / (range + row.largeStep));
}

}  // namespace tevaro::web
