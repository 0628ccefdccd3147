#pragma once
// The browser page of the window, written from the window table at build
// time: every control as an element with its place, font, text, tooltip and
// accessible texts, so that the page shows the window on its first paint and
// the program only attaches to the elements (by id, the controls' names).

#include <map>
#include <string>

#include "engine/number_text.h"
#include "form/window_table.h"
#include "web/page/css_values.h"

namespace tevaro::web {

// The element that tells a screen reader of the results after a change; it
// lies outside the window and is not seen.
inline constexpr const char* kLiveRegionId = "results-spoken";
// Where the page says that a link's values could not be read, above the window.
inline constexpr const char* kLinkNoticeId = "LinkNotice";

// A web font file of the page: the free stand-in of one classic family in
// one weight, subset to the characters the window can show in it.
struct FontFace {
    std::string file;       // under fonts/, e.g. "sans-bold.woff2"
    std::string family;     // the CSS family name the page gives it
    std::string fallbacks;  // local families the browser may use instead
    bool bold;
    std::string source;  // the installed font it is cut from, as a fontconfig pattern
};

// The face a table font is drawn with.
FontFace faceOf(const Font& font);

// Every face the window uses, by file, with the characters drawn in it as
// UTF-8 text, each at least once: captions, and for the fields everything a
// user may type or a locale may write.
struct FaceCharacters {
    FontFace face;
    std::string text;
};
std::map<std::string, FaceCharacters> charactersByFace();

struct PageOptions {
    std::string headTemplate;  // the page's head (page_head.html), filled in
    std::string assetPrefix;   // put before every file the page loads ("" or "../site/")
    bool withProgram = true;   // false: the same window with no program, for comparisons
    std::string description;   // the program's one-line description
    std::string version;
};

// The page itself, with the window's initial texts in the given format.
std::string pageHtml(const PageOptions& options, const NumberFormat& fmt);

// The style sheet of the window: the fixed rules of baseCss (page.css, with
// the phone layout's media query filled in), then the fonts, the window's
// colours and size, and each element's values that those rules take: its
// place, font, alignment and colour, and its values in the phone layout.
// The phone layout's rules are written twice: under its media query, and
// under :root.large-text (a least font size larger than the window's text).
std::string windowCss(const std::string& baseCss);

// The window's colours as page.css takes them, by name (--window, --text,
// --face, ...): the window's face, the input fields' background and those of
// the Qt window's palette (kEnabledColours) that the page draws with; every
// other colour of the page is derived from these there.
CssValues paletteValues();

// The class that says a label's role on the page ("symbol", "scale", ...).
const char* roleName(LabelRole role);

// The web app manifest: name, description, icons and colours.
std::string manifestJson(const PageOptions& options);

// A colour of the table as CSS ("#c0c0c0").
std::string cssColor(std::uint32_t rgb);

}  // namespace tevaro::web
