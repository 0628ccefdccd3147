// A small X client for the desktop smoke test:
//   x11_window wait TITLE SECONDS   waits until a window of that title is mapped
//   x11_window close TITLE          asks it to close, as a window manager's close button does

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "x11_tools.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A mapped window with the title, searched below the root; 0 for none.
Window findMapped(Display* display, Window parent, const std::string& title)
{
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            x11::titleOf(display, children[i]) == title)
            found = children[i];
        else found = findMapped(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s wait TITLE SECONDS | close TITLE\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_window: cannot open the display\n");
        return 2;
    }
    const std::string command = argv[1];
    const std::string title = argv[2];
    Window window = 0;
    if (command == "wait") {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(argc > 3 ? std::atoi(argv[3]) : 10);
        while (!(window = findMapped(display, DefaultRootWindow(display), title)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!window) std::fprintf(stderr, "x11_window: no window \"%s\" was mapped\n", title.c_str());
        XCloseDisplay(display);
        return window ? 0 : 1;
    }
    window = findMapped(display, DefaultRootWindow(display), title);
    if (!window) {
        std::fprintf(stderr, "x11_window: no window \"%s\"\n", title.c_str());
        return 1;
    }
    x11::askToClose(display, window);
    XCloseDisplay(display);
    return 0;
}
