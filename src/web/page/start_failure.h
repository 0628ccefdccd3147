#pragma once
// What the page says when the program cannot start. The page shows the
// window before the program has attached to it; should the program never
// attach, a pane where the results are says so, with the reason in a few
// words and a button that loads the page again, and the result fields are
// emptied, so that no number stands there that no calculation made. The
// page's start watcher (start_watch.js) shows the reason that fits.

#include <array>
#include <string>

#include "form/window_table.h"

namespace tevaro::web {

inline constexpr const char* kStartFailureId = "StartFailure";
inline constexpr const char* kStartFailureTitle = "Tevaro konnte nicht starten";
inline constexpr const char* kReloadText = "Neu laden";

// Each way a start can fail, by the name the watcher knows it by.
struct StartFailureReason {
    const char* kind;
    const char* text;
};
inline constexpr std::array kStartFailureReasons{
    StartFailureReason{"missing", "Eine Programmdatei fehlt auf dem Server."},
    StartFailureReason{"mismatch", "Die Programmdateien sind beschädigt oder gehören zu verschiedenen Versionen."},
    StartFailureReason{"unreachable", "Die Programmdateien konnten nicht geladen werden."},
    StartFailureReason{"script", "Das Programm brach mit einem Fehler ab."},
    StartFailureReason{"no-webassembly", "Dieser Browser kann kein WebAssembly ausführen."},
    StartFailureReason{"slow", "Der Start dauerte zu lange."},
};

// The pane, hidden, with every reason hidden in it.
std::string startFailureHtml();

// Where the pane lies on the desktop window: over the results, their
// captions, fields and units and the warning, in twips.
Rect startFailurePlace();

}  // namespace tevaro::web
