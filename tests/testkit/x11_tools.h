#pragma once
// What the X helpers of the desktop tests and the start-up benchmark share:
// a window's title, and asking a window to close as a window manager does.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

namespace x11 {

inline std::string titleOf(Display* display, Window window)
{
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value) return {};
    std::string title(reinterpret_cast<char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Sends WM_DELETE_WINDOW, as a window manager's close button does.
inline void askToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace x11
