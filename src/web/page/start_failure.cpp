/*
 * Builds the pane's hidden markup and finds the rectangle it covers on the desktop window: the box
 * around every results label and every field that is not an input.
 */
#include "web/page/start_failure.h"

#include <algorithm>

#include "web/page/escaping.h"

namespace tevaro::web {

std::string startFailureHtml()
{
    std::string html = "<div" + attribute("id", kStartFailureId) + R"( class="start-failure" role="alert" hidden>)";
    html += "<p class=\"title\">" + htmlEscaped(kStartFailureTitle) + "</p>";
    for (const StartFailureReason& reason : kStartFailureReasons)
        html += "<p" + attribute("data-reason", reason.kind) + " hidden>" + htmlEscaped(reason.text) + "</p>";
    html += "<button type=\"button\">" + htmlEscaped(kReloadText) + "</button></div>\n";
    return html;
}

Rect startFailurePlace()
{
    // The edges start inverted, with left and top at the client area's far side and right and
    // bottom at zero, so the first covered rectangle sets all four.
    int left = kClientArea.width, top = kClientArea.height, right = 0, bottom = 0;
    const auto cover = [&](const Rect& r) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.left + r.width);
        bottom = std::max(bottom, r.top + r.height);
    };
    for (const LabelRow& row : labelRows())
        if (belongsToResults(row.role)) cover(row.place);
    for (const FieldRow& row : fieldRows())
        if (!row.input) cover(row.place);
    return {left, top, right - left, bottom - top};
}

}  // namespace tevaro::web
