#include "qt/window_palette.h"

#include <array>
#include <utility>

#include "form/window_table.h"

namespace tevaro {
namespace {

// One of the table's colours, as WidgetColours names it.
using TableColour = decltype(&WidgetColours::text);

struct RoleColour {
    QPalette::ColorRole role;
    TableColour colour;
};

// Which of the table's colours each role of the toolkit takes; the window's
// face is kWindowColor in every group.
constexpr std::array kRoleColours{
    RoleColour{QPalette::WindowText, &WidgetColours::text},
    RoleColour{QPalette::Text, &WidgetColours::text},
    RoleColour{QPalette::ButtonText, &WidgetColours::text},
    RoleColour{QPalette::Base, &WidgetColours::fieldBackground},
    RoleColour{QPalette::AlternateBase, &WidgetColours::alternateFieldBackground},
    RoleColour{QPalette::PlaceholderText, &WidgetColours::placeholderText},
    RoleColour{QPalette::Button, &WidgetColours::face},
    RoleColour{QPalette::Light, &WidgetColours::bevelLight},
    RoleColour{QPalette::Midlight, &WidgetColours::bevelMidlight},
    RoleColour{QPalette::Mid, &WidgetColours::bevelMid},
    RoleColour{QPalette::Dark, &WidgetColours::bevelDark},
    RoleColour{QPalette::Shadow, &WidgetColours::bevelShadow},
    RoleColour{QPalette::Highlight, &WidgetColours::highlight},
    RoleColour{QPalette::HighlightedText, &WidgetColours::highlightedText},
    RoleColour{QPalette::BrightText, &WidgetColours::brightText},
    RoleColour{QPalette::ToolTipBase, &WidgetColours::toolTipBackground},
    RoleColour{QPalette::ToolTipText, &WidgetColours::toolTipText},
    RoleColour{QPalette::Link, &WidgetColours::link},
    RoleColour{QPalette::LinkVisited, &WidgetColours::visitedLink},
};

}  // namespace

QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }  // the top byte is ignored

QPalette windowPalette()
{
    // Filled role by role: a palette copied from the style or the application
    // would bring the desktop's colours along for any role left out.
    QPalette palette;
    for (const auto& [group, colours] :
         {std::pair{QPalette::Active, &kEnabledColours}, std::pair{QPalette::Inactive, &kEnabledColours},
          std::pair{QPalette::Disabled, &kDisabledColours}}) {
        palette.setColor(group, QPalette::Window, colourOf(kWindowColor));
        for (const RoleColour& role : kRoleColours) palette.setColor(group, role.role, colourOf(colours->*role.colour));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        palette.setColor(group, QPalette::Accent, colourOf(colours->highlight));  // Qt 6.6 and later have it
#endif
    }
    return palette;
}

QPalette inputFieldPalette()
{
    QPalette palette = windowPalette();
    palette.setColor(QPalette::Base, colourOf(kInputColor));
    return palette;
}

QPalette captionPalette(std::uint32_t textColour)
{
    QPalette palette = windowPalette();
    palette.setColor(QPalette::WindowText, colourOf(textColour));
    return palette;
}

}  // namespace tevaro
