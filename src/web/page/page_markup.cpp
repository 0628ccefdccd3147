#include "web/page/page_markup.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "form/spoken_values.h"
#include "web/page/css_values.h"
#include "web/page/escaping.h"
#include "web/page/phone_layout.h"
#include "web/page/scroll_bar_metrics.h"
#include "web/page/start_failure.h"

namespace tevaro::web {
namespace {

double startFraction(const SliderRow& row)
{
    const SliderSpan span = sliderSpan(row.quantity);
    return double(span.start - span.minimum) / (span.maximum - span.minimum);
}

std::string cssFont(const Font& font)
{
    const FontFace face = faceOf(font);
    return std::string(font.bold ? "bold " : "") + std::to_string(pixelSize(font)) + "px \"" + face.family + "\"," +
           face.fallbacks;
}

const char* cssAlign(Align align)
{
    switch (align) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Left: break;
    }
    return "left";
}

// An element's place on the desktop, and its font and alignment.
CssValues placeValues(const Rect& place)
{
    const Rect r = toPixels(place);
    return {{"left", cssPx(r.left)}, {"top", cssPx(r.top)}, {"width", cssPx(r.width)}, {"height", cssPx(r.height)}};
}
CssValues textValues(const Rect& place, const Font& font, Align align)
{
    CssValues values = placeValues(place);
    values.insert(values.end(), {{"font", cssFont(font)}, {"align", cssAlign(align)}});
    return values;
}

// The files the page loads, each once.
constexpr const char* kStyleSheet = "tevaro.css";
constexpr const char* kProgram = "tevaro.js";
// The page's own script (src/web/CMakeLists.txt): fits the page to the
// screen before its first frame, brings the program's script once the window
// is drawn, and watches the program's start, saying so in the page should it
// fail.
constexpr const char* kPageScript = "page.js";
constexpr const char* kManifest = "manifest.webmanifest";

// Scripts only from the page's own origin, and its WebAssembly compiled;
// nothing from anywhere else.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
    "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
    "form-action 'none'";

// The maskable icon keeps its drawing in the central circle that a launcher's
// mask leaves whole, on the window's colour.
struct Icon {
    const char* file;
    int size;
    const char* purpose;
};
constexpr std::array<Icon, 4> kIcons{{{"icon-32.png", 32, "any"},
                                      {"icon-192.png", 192, "any"},
                                      {"icon-512.png", 512, "any"},
                                      {"icon-maskable-512.png", 512, "maskable"}}};

}  // namespace

std::string cssColor(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// Each table font is drawn with a subset of its free stand-in. The subsets
// carry names of their own, as the fonts' licences ask of modified versions.
FontFace faceOf(const Font& font)
{
    const std::string weight = font.bold ? "bold" : "regular";
    const std::string standIn = standInFamily(font);
    const std::string source = standIn + (font.bold ? ":bold" : ":regular");
    if (isSymbolFont(font))
        return {"greek-" + weight + ".woff2", "Tevaro Greek", "\"" + standIn + "\",sans-serif", font.bold, source};
    return {"sans-" + weight + ".woff2", "Tevaro Sans", "\"" + standIn + "\",Arial,sans-serif", font.bold, source};
}

// A field shows whatever is typed into it: printable ASCII and Latin-1, and
// the signs that number texts and locales' separators use.
constexpr const char* kTypedCharacters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"
    "∞−\u2019\u202F\u066B\u066C";

std::map<std::string, FaceCharacters> charactersByFace()
{
    std::map<std::string, FaceCharacters> faces;
    auto add = [&faces](const Font& font, const char* text) {
        const FontFace face = faceOf(font);
        faces.try_emplace(face.file, FaceCharacters{face, {}}).first->second.text += text;
    };
    for (const LabelRow& row : labelRows()) add(row.font, row.caption);
    for (const FieldRow& row : fieldRows()) add(row.font, kTypedCharacters);
    return faces;
}

namespace {

std::string fontPreload(const std::string& at, const std::string& file)
{
    return R"(<link rel="preload")" + attribute("href", at + "fonts/" + file) +
           R"( as="font" type="font/woff2" crossorigin>)" + "\n";
}

// The page's script, run once the page is parsed. It brings the program's
// script, which it names, once the window is drawn: loaded or run before,
// that script would hold up the first frame.
std::string programScripts(const std::string& at)
{
    return "<script" + attribute("src", at + kPageScript) + attribute("data-program", at + kProgram) +
           " defer></script>\n";
}

// The window's smallest text, in pixels: a least font size (the browser's
// setting) above it takes the page to the layout where boxes grow with their
// text (page.css, :root.large-text; page_fit.js).
int smallestTextPixels()
{
    int smallest = pixelSize(kWindowFont);
    for (const LabelRow& row : labelRows()) smallest = std::min(smallest, pixelSize(row.font));
    return smallest;
}

// The labels a screen reader does not read on their own: the symbols' letters
// and the units beside the results, which the fields' names and the results
// sentence say in words, and the scales' numbers, which the sliders' value
// texts stand for. Read in the page's order they would be fragments.
bool isSpokenByItsControl(LabelRole role)
{
    return role == LabelRole::Symbol || role == LabelRole::Scale || role == LabelRole::Unit;
}

// What a slider tells at first: its value, the power's trim the power itself.
std::string startValueText(const SliderRow& row, const NumberFormat& fmt)
{
    return spokenSliderValue(row.quantity, sliderSpan(row.quantity).start,
                             WriteNumber(startValue(Quantity::PowerLoss), fmt), fmt);
}

std::string sizesText(int size) { return std::to_string(size) + "x" + std::to_string(size); }

}  // namespace

std::string pageHtml(const PageOptions& options, const NumberFormat& fmt)
{
    const std::string& at = options.assetPrefix;
    std::string preloads;
    for (const auto& [file, used] : charactersByFace()) preloads += fontPreload(at, file);
    std::string html =
        filledTemplate(options.headTemplate, {{"policy", kContentSecurityPolicy},
                                              {"description", options.description},
                                              {"title", kWindowTitle},
                                              {"version", options.version},
                                              {"themeColour", cssColor(kWindowColor)},
                                              {"at", at},
                                              {"manifest", kManifest},
                                              {"pageIcon", kIcons[0].file},
                                              {"pageIconSize", sizesText(kIcons[0].size)},
                                              {"touchIcon", kIcons[1].file},
                                              {"styleSheet", kStyleSheet},
                                              {"fontPreloads", preloads},
                                              {"program", options.withProgram ? programScripts(at) : ""}});
    html += "<body>\n";
    // Above the window, what the page says of a link it could not read; an
    // alert, there (empty) from the start, so that a screen reader says it
    // when the program puts it in.
    html += "<div" + attribute("id", kLinkNoticeId) + " class=\"link-notice\" role=\"alert\"></div>\n";

    // The window: the banner, then the labels in table order (the first at
    // the back), then the fields and sliders in Tab order, in front of them all.
    html += "<div id=\"tevaro\" class=\"window\">\n";
    html += "<img" + attribute("id", kBannerName) + attribute("src", at + "banner.jpg") +
            attribute("srcset", at + "banner.jpg 1x, " + at + "banner@2x.jpg 2x, " + at + "banner@3x.jpg 3x") +
            " width=\"" + std::to_string(toPixels(kBanner.width)) + "\" height=\"" +
            std::to_string(toPixels(kBanner.height)) + "\" alt=\"\">\n";
    // Each label says what it is: the class of its role, and "opaque" where it is filled.
    const auto labelMarkup = [](const LabelRow& row) {
        std::string m = "<div" + attribute("id", row.name) +
                        attribute("class", std::string("label ") + roleName(row.role) + (row.opaque ? " opaque" : ""));
        if (row.tooltip) m += attribute("title", row.tooltip);
        if (row.hidden) m += " hidden";
        if (isSpokenByItsControl(row.role)) m += R"( aria-hidden="true")";
        return m + ">" + htmlEscaped(row.caption) + "</div>\n";
    };
    // The results' labels (captions, units, the warning) go with the results'
    // fields into the results bar, after the inputs and sliders.
    std::string resultLabels;
    for (const LabelRow& row : labelRows()) {
        if (belongsToResults(row.role)) resultLabels += labelMarkup(row);
        else html += labelMarkup(row);
    }

    struct Focusable {
        int tabIndex;
        std::string markup;
    };
    std::vector<Focusable> focusables;
    std::string results;
    for (const FieldRow& row : fieldRows()) {
        std::string m = "<input" + attribute("id", row.name) + R"( type="text")" +
                        attribute("value", initialText(row, fmt)) + attribute("aria-label", row.accessibleName) +
                        attribute("aria-description", row.tooltip) + R"( autocomplete="off" spellcheck="false")";
        if (row.input) {
            // A phone opens its keypad for decimal numbers; Enter moves on to the next input.
            m += R"( class="field input" tabindex="0" inputmode="decimal" enterkeyhint="next")" +
                 attribute("title", row.tooltip);
            if (row.input == kQuantities.front()) m += " autofocus";
        } else {
            m += R"( class="field result" tabindex="-1" readonly)";
            results += m + ">\n";
            continue;
        }
        focusables.push_back({row.tabIndex, m + ">\n"});
        // Each input's unit sign, from the table, shown beside its field in the
        // phone layout; a screen reader hears the unit in words from the slider.
        focusables.push_back({row.tabIndex, "<div" + attribute("id", std::string(row.name) + "-unit") +
                                                R"( class="label input-unit" aria-hidden="true">)" +
                                                htmlEscaped(unitOf(*row.input).sign) + "</div>\n"});
    }
    for (const SliderRow& row : sliderRows()) {
        const SliderSpan span = sliderSpan(row.quantity);
        std::string m = "<div" + attribute("id", row.name) +
                        R"( class="scroll-bar" role="slider" tabindex="-1" aria-orientation="horizontal")" +
                        attribute("aria-controls", namesOf(row.quantity).field) +
                        attribute("aria-valuemin", std::to_string(span.minimum)) +
                        attribute("aria-valuemax", std::to_string(span.maximum)) +
                        attribute("aria-valuenow", std::to_string(span.start)) +
                        attribute("aria-valuetext", startValueText(row, fmt)) +
                        attribute("aria-label", row.accessibleName) + attribute("aria-description", row.description) +
                        "><div class=\"arrow back\"></div><div class=\"groove\"><div class=\"thumb\"></div></div>"
                        "<div class=\"arrow forward\"></div></div>\n";
        focusables.push_back({row.tabIndex, m});
    }
    std::stable_sort(focusables.begin(), focusables.end(),
                     [](const Focusable& a, const Focusable& b) { return a.tabIndex < b.tabIndex; });
    for (const Focusable& f : focusables) html += f.markup;
    // The results bar: on the desktop it lays out nothing of its own (its
    // parts keep their places in the window); on a phone it stays in view.
    // Should the program not start, the pane that says so lies in it too.
    html += "<div class=\"results\">\n" + resultLabels + results + startFailureHtml() + "</div>\n";
    html += "</div>\n";
    html += "<div" + attribute("id", kLiveRegionId) + " class=\"unseen\" role=\"status\" aria-live=\"polite\"></div>\n";
    html += "</body>\n</html>\n";
    return html;
}

std::string windowCss(const std::string& baseCss)
{
    std::string css = filledTemplate(baseCss, {{"phoneMedia", phoneMediaQuery()}});
    // The phone layout's rules once more, for a least font size larger than
    // the window's smallest text (page.css, :root.large-text).
    const std::string opening = "@media " + phoneMediaQuery() + "{", closing = "}\n/* end of the phone layout */";
    const std::size_t from = css.find(opening), to = css.find(closing);
    if (from == std::string::npos || to == std::string::npos || to < from)
        throw std::runtime_error("page.css: the phone layout is not where the generator looks for it");
    css += "\n/* The phone layout under a large least font size. */\n:root.large-text{" +
           css.substr(from + opening.size(), to - from - opening.size()) + "}\n";
    css += "\n/* Written from the window table. */\n";
    for (const auto& [file, used] : charactersByFace()) {
        css += "@font-face{font-family:\"" + used.face.family + "\";src:url(fonts/" + file +
               ") format(\"woff2\");font-weight:" + (used.face.bold ? "bold" : "normal") + ";font-display:block}\n";
    }
    css += customProperties(":root", paletteValues());
    css += customProperties(":root", {{"window-width", cssPx(toPixels(kClientArea.width))},
                                      {"window-height", cssPx(toPixels(kClientArea.height))},
                                      {"window-font", cssFont(kWindowFont)},
                                      {"smallest-text", cssPx(smallestTextPixels())},
                                      {"arrow", cssPx(kArrowButton)}});
    css += customProperties("#" + std::string(kBannerName), placeValues(kBanner));
    for (const LabelRow& row : labelRows()) {
        CssValues values = textValues(row.place, row.font, row.align);
        if (row.textColor != kEnabledColours.text) values.emplace_back("colour", cssColor(row.textColor));
        css += customProperties("#" + std::string(row.name), values);
    }
    for (const FieldRow& row : fieldRows())
        css += customProperties("#" + std::string(row.name), textValues(row.place, row.font, row.align));
    for (const SliderRow& row : sliderRows()) {
        char fraction[32];
        std::snprintf(fraction, sizeof fraction, "%.6g", startFraction(row));
        CssValues values = placeValues(row.place);
        values.insert(values.end(), {{"thumb-length", cssPx(thumbLength(row))}, {"at", fraction}});
        css += customProperties("#" + std::string(row.name), values);
    }
    css += customProperties("#" + std::string(kStartFailureId), placeValues(startFailurePlace()));
    css += phoneValues();
    return css;
}

namespace {

// The palette's colours the page draws with, by the names page.css gives them.
struct PaletteColour {
    const char* name;
    decltype(&WidgetColours::text) colour;  // which of the palette's colours
};
constexpr std::array kPaletteColours{
    PaletteColour{"text", &WidgetColours::text}, PaletteColour{"field", &WidgetColours::fieldBackground},
    PaletteColour{"face", &WidgetColours::face}, PaletteColour{"highlight", &WidgetColours::highlight}};

}  // namespace

CssValues paletteValues()
{
    CssValues values{{"window", cssColor(kWindowColor)}, {"input", cssColor(kInputColor)}};
    for (const PaletteColour& entry : kPaletteColours)
        values.emplace_back(entry.name, cssColor(kEnabledColours.*entry.colour));
    return values;
}

const char* roleName(LabelRole role)
{
    switch (role) {
    case LabelRole::Symbol: return "symbol";
    case LabelRole::Scale: return "scale";
    case LabelRole::Unit: return "unit";
    case LabelRole::Caption: return "caption";
    case LabelRole::Warning: return "warning";
    case LabelRole::Banner: break;
    }
    return "banner";
}

std::string manifestJson(const PageOptions& options)
{
    nlohmann::ordered_json icons = nlohmann::ordered_json::array();
    for (const Icon& icon : kIcons)
        icons.push_back(
            {{"src", icon.file}, {"sizes", sizesText(icon.size)}, {"type", "image/png"}, {"purpose", icon.purpose}});
    const nlohmann::ordered_json manifest{{"name", kWindowTitle},
                                          {"short_name", kWindowTitle},
                                          {"description", options.description},
                                          {"lang", "de"},
                                          // The manifest lies in the release's folder, one below the site.
                                          {"start_url", "../"},
                                          {"scope", "../"},
                                          {"display", "standalone"},
                                          {"theme_color", cssColor(kWindowColor)},
                                          {"background_color", cssColor(kWindowColor)},
                                          {"icons", icons}};
    return manifest.dump(2) + "\n";
}

}  // namespace tevaro::web
