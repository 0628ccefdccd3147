#include "web/page/phone_layout.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/window_table.h"
#include "web/page/css_values.h"
#include "web/page/scroll_bar_metrics.h"
#include "web/page/start_failure.h"

namespace tevaro::web {
namespace {

// A place in desktop pixels, with its edges and middle.
struct Box {
    double left, top, right, bottom;
    double middleX() const { return (left + right) / 2; }
};

Box boxOf(const Rect& twips)
{
    const Rect r = toPixels(twips);
    return {double(r.left), double(r.top), double(r.left + r.width), double(r.top + r.height)};
}

Box unionOf(const std::vector<const LabelRow*>& labels)
{
    Box all = boxOf(labels.front()->place);
    for (const LabelRow* row : labels) {
        const Box b = boxOf(row->place);
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    }
    return all;
}

std::string fontSize(const Font& font) { return cssPx(std::max<double>(kLeastText, pixelSize(font) * kTextScale)); }

// A field's line: the field, its slider if it is an input, and the labels
// that go with them.
struct Line {
    const FieldRow* field = nullptr;
    const SliderRow* slider = nullptr;
    std::vector<const LabelRow*> before, after, scale;
};

// The grid areas of the i-th line: 'b' the labels before the field, 'f' the
// field, 'a' the labels after it, 'c' the slider's scale, 'h' the slider.
std::string area(char part, std::size_t line) { return part + std::to_string(line); }

struct Layout {
    std::vector<const LabelRow*> overBanner;
    const LabelRow* warning = nullptr;
    std::vector<Line> lines;
};

Layout layout()
{
    Layout out;
    for (const FieldRow& field : fieldRows()) {
        Line line;
        line.field = &field;
        for (const SliderRow& slider : sliderRows())
            if (field.input == slider.quantity) line.slider = &slider;
        out.lines.push_back(line);
    }
    // Each label goes where its role and owner say: a symbol or a caption
    // before its field, a unit after it, a scale number over its slider.
    // (A label whose owner is no field or slider stops the page's build.)
    const auto lineOf = [&](const char* owner) -> Line& {
        const auto line = std::find_if(out.lines.begin(), out.lines.end(), [owner](const Line& candidate) {
            return owner && (std::string_view(candidate.field->name) == owner ||
                             (candidate.slider && std::string_view(candidate.slider->name) == owner));
        });
        if (line == out.lines.end())
            throw std::logic_error(std::string("a label belongs to no field or slider: ") + (owner ? owner : "none"));
        return *line;
    };
    for (const LabelRow& label : labelRows()) {
        switch (label.role) {
        case LabelRole::Warning: out.warning = &label; break;
        case LabelRole::Banner: out.overBanner.push_back(&label); break;
        case LabelRole::Scale: lineOf(label.owner).scale.push_back(&label); break;
        case LabelRole::Unit: lineOf(label.owner).after.push_back(&label); break;
        case LabelRole::Symbol:
        case LabelRole::Caption: lineOf(label.owner).before.push_back(&label); break;
        }
    }
    return out;
}

// One row of grid areas: "b0 f0 a0".
std::string gridRow(std::initializer_list<std::string> cells)
{
    std::string out = "\"";
    for (const std::string& cell : cells) out += (out.size() > 1 ? " " : "") + cell;
    return out + "\"";
}

// The rows of the window's grid, one string each, in the narrow or the wide
// arrangement: the banner and its tagline, each input's line, then the results bar. Narrow:
// the symbol, the field, the unit, the slider below them over the whole
// width with its scale above it. Wide: a fourth column, where each slider
// lies beside its field.
std::string gridAreas(const Layout& layout, bool wide)
{
    // Below the banner, a row for its tagline, empty unless the tagline
    // leaves the banner's picture (page.css, under a large least font size).
    std::string rows = wide ? gridRow({"ban", "ban", "ban", "ban"}) + gridRow({"tag", "tag", "tag", "tag"})
                            : gridRow({"ban", "ban", "ban"}) + gridRow({"tag", "tag", "tag"});
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (!layout.lines[i].slider) continue;
        const std::string b = area('b', i), f = area('f', i), a = area('a', i);
        const std::string c = area('c', i), h = area('h', i);
        if (wide) rows += gridRow({b, f, a, c}) + gridRow({b, f, a, h});
        else rows += gridRow({b, f, a}) + gridRow({c, c, c}) + gridRow({h, h, h});
    }
    return rows + (wide ? gridRow({"res", "res", "res", "res"}) : gridRow({"res", "res", "res"}));
}

// The rows of the results bar: narrow, each result's caption, field and unit
// on a line; wide, the results side by side, each caption over its field and
// unit.
std::string resultAreas(const Layout& layout, bool wide)
{
    std::string rows, captions = "\"", fields = "\"";
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].slider) continue;
        const std::string b = area('b', i), f = area('f', i), a = area('a', i);
        if (!wide) rows += gridRow({b, f, a});
        if (captions.size() > 1) captions += ' ';
        captions.append(b).append(" ").append(b);
        if (fields.size() > 1) fields += ' ';
        fields.append(f).append(" ").append(a);
    }
    return wide ? captions + "\"" + fields + "\"" : rows;
}

// Labels that make one sign together (a symbol and its index, a degree sign
// and its letter) keep their places to each other, grown by kTextScale, in
// ems of each label's font, so that they grow alike under a least font size.
std::string keptTogether(const std::vector<const LabelRow*>& labels, const std::string& area)
{
    if (labels.empty()) return {};
    const Box all = unionOf(labels);
    std::string css;
    for (const LabelRow* row : labels) {
        const Box b = boxOf(row->place);
        const double size = std::max<double>(kLeastText, pixelSize(row->font) * kTextScale);
        const auto em = [size](double pixels) { return cssEm(pixels * kTextScale / size); };
        css += customProperties("#" + std::string(row->name),
                                {{"area", area},
                                 {"phone-width", em(b.right - b.left)},
                                 {"phone-height", em(b.bottom - b.top)},
                                 {"phone-margin", em(b.top - all.top) + " " + em(all.right - b.right) + " " +
                                                      em(all.bottom - b.bottom) + " " + em(b.left - all.left)},
                                 {"phone-size", cssPx(size)}});
    }
    return css;
}

// A scale label stands over the same value of its slider as on the desktop,
// whatever the slider's length: the value under its middle, as a share of the
// travel, is found from the desktop's arrows and thumb, and placed with the
// phone's (page.css: the share of the slider's width less its ends, from the
// start of the travel).
std::string scaleLabel(const LabelRow& label, const SliderRow& slider, const std::string& area)
{
    const Box l = boxOf(label.place), s = boxOf(slider.place);
    const double thumb = thumbLength(slider);
    const double start = s.left + kArrowButton + thumb / 2;
    const double travel = s.right - s.left - 2 * kArrowButton - thumb;
    char share[32];
    std::snprintf(share, sizeof share, "%.5f", (l.middleX() - start) / travel);
    return customProperties("#" + std::string(label.name),
                            {{"area", area}, {"share", share}, {"phone-size", fontSize(label.font)}});
}

// The values of one line of the layout: its field, the labels before and
// after it, and an input's slider with its scale. A result's caption takes
// the width beside the field and wraps.
std::string lineValues(const Line& line, std::size_t i)
{
    std::string css = customProperties("#" + std::string(line.field->name),
                                       {{"area", area('f', i)}, {"phone-size", fontSize(line.field->font)}});
    css += keptTogether(line.after, area('a', i));
    if (!line.slider) {
        for (const LabelRow* row : line.before)
            css += customProperties("#" + std::string(row->name),
                                    {{"area", area('b', i)}, {"phone-size", fontSize(row->font)}});
        return css;
    }
    css += keptTogether(line.before, area('b', i));
    css += customProperties("#" + std::string(line.field->name) + "-unit",
                            {{"area", area('a', i)}, {"phone-size", fontSize(line.field->font)}});
    css += customProperties("#" + std::string(line.slider->name), {{"area", area('h', i)}});
    for (const LabelRow* row : line.scale) css += scaleLabel(*row, *line.slider, area('c', i));
    return css;
}

}  // namespace

std::string phoneMediaQuery()
{
    return "(max-width:" + std::to_string(toPixels(kClientArea.width) - 1) + "px),(pointer:coarse)";
}

std::string phoneValues()
{
    const Layout parts = layout();
    // The units' column is as wide as the widest unit, so that nothing moves
    // when the units are hidden behind the warning.
    double unitWidth = 0;
    for (const Line& line : parts.lines)
        if (!line.after.empty()) {
            const Box all = unionOf(line.after);
            unitWidth = std::max(unitWidth, (all.right - all.left) * kTextScale);
        }
    const int triangleSide = kFingertip / 5;  // whole pixels
    std::string css = "\n/* The window laid out for a finger (phone_layout.h). */\n";
    css += customProperties(":root", {{"finger", cssPx(kFingertip)},
                                      {"triangle", cssPx(triangleSide)},
                                      {"slider-ends", cssPx(3 * kFingertip)},  // both arrows and the thumb
                                      {"phone-field", cssPx(kPhoneFieldWidth)},
                                      {"release-text", fontSize(kWindowFont)},
                                      {"unit-column", cssPx(unitWidth)},
                                      {"areas", gridAreas(parts, false)},
                                      {"wide-areas", gridAreas(parts, true)},
                                      {"result-areas", resultAreas(parts, false)},
                                      {"wide-result-areas", resultAreas(parts, true)}});
    css += customProperties("#" + std::string(kBannerName), {{"area", "ban"}});
    // What stands over the banner keeps its place on it as the banner grows
    // with the screen's width (cqw: hundredths of the window's width).
    const Box banner = boxOf(kBanner);
    const auto onBanner = [&](double pixels) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3fcqw", 100 * pixels / (banner.right - banner.left));
        return std::string(text);
    };
    for (const LabelRow* row : parts.overBanner) {
        const Box b = boxOf(row->place);
        css +=
            customProperties("#" + std::string(row->name),
                             {{"area", "ban"},
                              {"phone-width", onBanner(b.right - b.left)},
                              {"phone-margin", "0 " + onBanner(banner.right - b.right) + " " +
                                                   onBanner(banner.bottom - b.bottom) + " 0"},
                              {"phone-size", "max(" + cssPx(kLeastText) + "," + onBanner(pixelSize(row->font)) + ")"}});
    }
    std::size_t firstResult = parts.lines.size(), lastResult = 0;
    for (std::size_t i = 0; i < parts.lines.size(); ++i) {
        css += lineValues(parts.lines[i], i);
        if (parts.lines[i].slider) continue;
        firstResult = std::min(firstResult, i);
        lastResult = i;
    }
    // The warning lies over all the results' captions and units, as on the desktop.
    // So does the pane that says the program could not start.
    if (firstResult <= lastResult) {
        const std::string rows = area('b', firstResult) + "-start/" + area('b', lastResult) + "-end";
        if (parts.warning)
            css += customProperties("#" + std::string(parts.warning->name),
                                    {{"rows", rows}, {"phone-size", fontSize(parts.warning->font)}});
        css += customProperties("#" + std::string(kStartFailureId),
                                {{"rows", rows}, {"phone-size", fontSize(kWindowFont)}});
    }
    return css;
}

}  // namespace tevaro::web
