#include "web/phone_layout.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "form/window_table.h"
#include "web/scroll_bar_metrics.h"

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

std::string cssPx(double pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", pixels);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out + "px";
}

std::string fontSize(const Font& font)
{
    return "font-size:" + cssPx(std::max<double>(kLeastText, pixelSize(font) * kTextScale));
}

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
    const auto lineOf = [&](const char* owner) -> Line& {
        return *std::find_if(out.lines.begin(), out.lines.end(), [owner](const Line& line) {
            return std::string_view(line.field->name) == owner ||
                   (line.slider && std::string_view(line.slider->name) == owner);
        });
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

// The rows of the grid, one string each, in the narrow or the wide
// arrangement. Narrow: the labels, the fields, the units, each slider below
// its field over the whole width. Wide: a fourth column, where each slider
// lies beside its field.
std::string gridAreas(const Layout& layout, bool wide)
{
    const auto row = [](std::initializer_list<std::string> cells) {
        std::string out = "\"";
        for (const std::string& cell : cells) out += (out.size() > 1 ? " " : "") + cell;
        return out + "\"";
    };
    std::string rows = wide ? row({"ban", "ban", "ban", "ban"}) : row({"ban", "ban", "ban"});
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        const std::string b = area('b', i), f = area('f', i), a = area('a', i);
        const std::string c = area('c', i), h = area('h', i);
        if (!line.slider) rows += wide ? row({b, f, a, "."}) : row({b, f, a});
        else if (wide) rows += row({b, f, c, c}) + row({b, f, h, h});
        else rows += row({b, f, a}) + row({c, c, c}) + row({h, h, h});
    }
    return rows;
}

// Labels that make one sign together (a symbol and its index, a degree sign
// and its letter) keep their places to each other, grown by kTextScale.
std::string keptTogether(const std::vector<const LabelRow*>& labels, const std::string& area, const char* justify)
{
    if (labels.empty()) return {};
    const Box all = unionOf(labels);
    std::string css;
    for (const LabelRow* row : labels) {
        const Box b = boxOf(row->place);
        css += "#" + std::string(row->name) + "{grid-area:" + area + ";justify-self:" + justify +
               ";align-self:center;width:" + cssPx((b.right - b.left) * kTextScale) +
               ";height:" + cssPx((b.bottom - b.top) * kTextScale) +
               ";margin:" + cssPx((b.top - all.top) * kTextScale) + " " + cssPx((all.right - b.right) * kTextScale) +
               " " + cssPx((all.bottom - b.bottom) * kTextScale) + " " + cssPx((b.left - all.left) * kTextScale) + ";" +
               fontSize(row->font) + "}\n";
    }
    return css;
}

// A scale label stands over the same value of its slider as on the desktop,
// whatever the slider's length: the value under its middle is found from the
// desktop's arrows and thumb, and placed with the phone's.
std::string scaleLabel(const LabelRow& label, const SliderRow& slider, const std::string& area)
{
    const Box l = boxOf(label.place), s = boxOf(slider.place);
    const double thumb = thumbLength(slider);
    const double start = s.left + kArrowButton + thumb / 2;
    const double travel = s.right - s.left - 2 * kArrowButton - thumb;
    const double share = (l.middleX() - start) / travel;
    const double width = (l.right - l.left) * kTextScale;
    const double ends = 2 * kFingertip + kFingertip;  // both arrows and the thumb
    char left[128];
    std::snprintf(left, sizeof left, "calc(%.5f * (100%% - %s) + %s)", share, cssPx(ends).c_str(),
                  cssPx(kFingertip * 1.5 - width / 2).c_str());
    return "#" + std::string(label.name) + "{grid-area:" + area +
           ";justify-self:start;align-self:end;width:" + cssPx(width) + ";height:auto;margin:0 0 0 " + left + ";" +
           fontSize(label.font) + "}\n";
}

}  // namespace

std::string phoneMediaQuery()
{
    return "(max-width:" + std::to_string(toPixels(kClientArea.width) - 1) + "px),(pointer:coarse)";
}

// The rules of one line of the layout: its field, the labels before and
// after it, and an input's slider with its scale.
namespace {

std::string captionRule(const LabelRow& row, const std::string& gridArea)
{
    return "#" + std::string(row.name) + "{grid-area:" + gridArea +
           ";width:auto;height:auto;margin:0;align-self:center;contain:inline-size;" + fontSize(row.font) + "}\n";
}

std::string lineRules(const Line& line, std::size_t i)
{
    const std::string finger = cssPx(kFingertip);
    std::string css = "#" + std::string(line.field->name) + "{grid-area:" + area('f', i) +
                      ";width:" + cssPx(kPhoneFieldWidth) + ";height:" + finger +
                      ";justify-self:start;align-self:center;" + fontSize(line.field->font) + "}\n";
    css += keptTogether(line.after, area('a', i), "start");
    if (line.slider) {
        css += keptTogether(line.before, area('b', i), "end");
        css += "#" + std::string(line.slider->name) + "{grid-area:" + area('h', i) + ";width:auto;height:" + finger +
               ";--arrow:" + finger + ";--thumb:" + finger + "}\n";
        for (const LabelRow* row : line.scale) css += scaleLabel(*row, *line.slider, area('c', i));
        return css;
    }
    // A result's caption takes the width beside the field and wraps.
    for (const LabelRow* row : line.before) css += captionRule(*row, area('b', i));
    return css;
}

}  // namespace

std::string phoneCss()
{
    const Layout parts = layout();
    const int triangleSide = kFingertip / 5;  // whole pixels
    const std::string triangle = cssPx(triangleSide);
    // The units' column is as wide as the widest unit, so that nothing moves
    // when the units are hidden behind the warning.
    double unitWidth = 0;
    for (const Line& line : parts.lines)
        if (!line.after.empty()) {
            const Box all = unionOf(line.after);
            unitWidth = std::max(unitWidth, (all.right - all.left) * kTextScale);
        }
    const std::string columns = "minmax(0,1fr) " + cssPx(kPhoneFieldWidth) + " " + cssPx(unitWidth);
    std::string css = "\n/* The window laid out for a finger (phone_layout.h). */\n@media " + phoneMediaQuery() + "{\n";
    css += ".window{display:grid;width:auto;height:auto;max-width:" + cssPx(2 * toPixels(kClientArea.width)) +
           ";margin:0 auto;padding:0 8px 8px;gap:6px 8px;container-type:inline-size;grid-template-columns:" + columns +
           ";grid-template-areas:" + gridAreas(parts, false) + "}\n";
    css += "@media (min-width:" + std::to_string(kWideFrom) + "px){.window{grid-template-columns:" + columns +
           " minmax(0,2.5fr);grid-template-areas:" + gridAreas(parts, true) + "}}\n";
    css += ".window>*{position:static}\n";
    css += ".scroll-bar .arrow::before{margin-top:-" + triangle + "}\n";
    css += ".scroll-bar .back::before{left:" + triangle + ";border-width:" + triangle + " " + triangle + " " +
           triangle + " 0}\n";
    css += ".scroll-bar .forward::before{right:" + triangle + ";border-width:" + triangle + " 0 " + triangle + " " +
           triangle + "}\n";
    css += "#Banner{grid-area:ban;width:100%;height:auto}\n";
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
        css += "#" + std::string(row->name) +
               "{grid-area:ban;justify-self:end;align-self:end;width:" + onBanner(b.right - b.left) +
               ";height:auto;margin:0 " + onBanner(banner.right - b.right) + " " + onBanner(banner.bottom - b.bottom) +
               " 0;font-size:max(" + cssPx(kLeastText) + "," + onBanner(pixelSize(row->font)) + ")}\n";
    }
    std::size_t firstResult = parts.lines.size(), lastResult = 0;
    for (std::size_t i = 0; i < parts.lines.size(); ++i) {
        css += lineRules(parts.lines[i], i);
        if (parts.lines[i].slider) continue;
        firstResult = std::min(firstResult, i);
        lastResult = i;
    }
    // The warning lies over all the results' captions and units, as on the desktop.
    if (parts.warning && firstResult <= lastResult)
        css += "#" + std::string(parts.warning->name) + "{grid-row:b" + std::to_string(firstResult) + "-start/b" +
               std::to_string(lastResult) + "-end;grid-column:1/-1;width:auto;height:auto;margin:0;" +
               "display:flex;align-items:center;justify-content:center;" + fontSize(parts.warning->font) + "}\n";
    css += "}\n";
    return css;
}

}  // namespace tevaro::web
