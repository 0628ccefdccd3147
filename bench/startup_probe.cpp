// One start of a program on the current X display, timed from outside:
//   startup_probe TITLE SECONDS PROGRAM [ARGUMENTS...]
// watches the root window for new windows, starts the program itself and
// reports, in one line,
//   map_us    microseconds from the start (fork and exec) to the MapNotify of a
//             window titled TITLE,
//   draw_us   microseconds from the start to the first drawing into that window
//             after it was mapped (seen through the Damage extension),
//   hwm_kb    the program's peak resident memory (VmHWM) once it has drawn and
//             gone idle, just before it is asked to close,
//   exit      its exit code after WM_DELETE_WINDOW, as a window manager sends it,
//   cpu_us    the processor time all its threads used from start to end.
// Exit code 0 when the window appeared (the line tells what was measured), 1
// when it did not appear in time or the program ended first, 2 on bad usage
// or no display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include "x11_tools.h"
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long long microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// Windows may vanish between an event and our questions about them.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// The next event, or false when none came before the deadline.
bool nextEvent(Display* display, Clock::time_point deadline, XEvent& event)
{
    const int fd = ConnectionNumber(display);
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval timeout{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
        if (select(fd + 1, &fds, nullptr, nullptr, &timeout) < 0 && errno != EINTR) return false;
    }
    XNextEvent(display, &event);
    return true;
}

long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

long long microseconds(const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; }

// Waits up to the deadline for the child to end; its exit code, or -1, and
// the processor time it used.
int reap(pid_t pid, Clock::time_point deadline, long long& cpuUs)
{
    int status = 0;
    rusage usage{};
    while (Clock::now() < deadline) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            cpuUs = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        usleep(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SECONDS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const auto patience = std::chrono::seconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0;
    const bool damage = XDamageQueryExtension(display, &damageEvent, &damageError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    // A damage watch on every new top-level window, so that the first drawing
    // into the one with the title is seen however soon it follows its mapping.
    // Every 50 ms without events, a look whether the program has ended early.
    const Clock::time_point deadline = start + patience;
    Window window = 0;
    long long mapUs = -1, drawUs = -1;
    bool ended = false;
    XEvent event;
    while (drawUs < 0 && !ended && Clock::now() < deadline) {
        if (!nextEvent(display, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)), event)) {
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            continue;
        }
        if (event.type == CreateNotify && damage) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && !window && x11::titleOf(display, event.xmap.window) == title) {
            mapUs = microsecondsSince(start);
            window = event.xmap.window;
            if (!damage) break;
        } else if (damage && event.type == damageEvent + XDamageNotify && window &&
                   reinterpret_cast<XDamageNotifyEvent&>(event).drawable == window) {
            drawUs = microsecondsSince(start);
        }
    }
    if (!window || ended) {
        std::fprintf(stderr, "startup_probe: %s\n",
                     ended ? "the program ended before its window was drawn" : "no window was mapped");
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return 1;
    }

    // Idle for a moment, so that whatever the first frame set off has settled.
    const Clock::time_point idle = Clock::now() + std::chrono::milliseconds(300);
    while (nextEvent(display, idle, event)) {
    }
    const long hwmKb = peakResidentKb(pid);
    x11::askToClose(display, window);
    long long cpuUs = -1;
    const int code = reap(pid, Clock::now() + std::chrono::seconds(10), cpuUs);
    std::printf("map_us=%lld draw_us=%lld hwm_kb=%ld exit=%d cpu_us=%lld\n", mapUs, drawUs, hwmKb, code, cpuUs);
    XCloseDisplay(display);
    return 0;
}
