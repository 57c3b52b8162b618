// Start-up of a whole process to its first window on screen: starts PROGRAM,
// waits for the X server to map a top-level window the program created, and
// prints "wall_ms peak_kb": the time from the spawn to that MapNotify (monotonic
// clock) and the program's peak resident memory (VmHWM) at that moment. The
// program is then killed. With --cpu a third number follows, the CPU time
// (user + system) the program had used when it was killed: on a busy machine
// it varies far less than the wall time. With --term the program is ended
// with SIGTERM instead, so a profiler it runs under (valgrind) writes its data
// (SIGKILL after 60 s). Xlib only: its macros clash with Qt's headers.
//
// Usage: map_watch [--timeout SECONDS] [--cpu] [--term] PROGRAM [ARGS...]
// (DISPLAY names the server)
// The program's standard output goes to standard error, so ours holds only the result.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long peakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The window's _NET_WM_PID, or 0 when it has none.
unsigned long windowPid(Display* display, Window window)
{
    const Atom atom = XInternAtom(display, "_NET_WM_PID", True);
    if (atom == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    if (XGetWindowProperty(
            display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
            == Success
        && data && format == 32 && items == 1)
        pid = *reinterpret_cast<unsigned long*>(data); // Xlib hands 32-bit items as longs
    if (data)
        XFree(data);
    return pid;
}

bool gentle = false; // --term

// Ends and reaps the program; returns the CPU milliseconds it used.
double stop(pid_t pid)
{
    int status = 0;
    rusage usage {};
    bool reaped = false;
    if (gentle) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 6000 && !reaped; ++i) {
            reaped = wait4(pid, &status, WNOHANG, &usage) == pid;
            if (!reaped)
                usleep(10000);
        }
    }
    if (!reaped) {
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    double timeoutMs = 30000;
    bool cpu = false;
    int first = 1;
    while (first < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) {
            timeoutMs = std::atof(argv[first + 1]) * 1000;
            first += 2;
        } else if (std::strcmp(argv[first], "--cpu") == 0) {
            cpu = true;
            ++first;
        } else if (std::strcmp(argv[first], "--term") == 0) {
            gentle = true;
            ++first;
        } else {
            break;
        }
    }
    if (first >= argc || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: map_watch [--timeout SECONDS] [--cpu] [--term] PROGRAM [ARGS...]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: cannot open display '%s'\n", std::getenv("DISPLAY"));
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // Selected and acknowledged before the spawn, so no event of the program is missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    const int xfd = ConnectionNumber(display);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("map_watch: fork");
        return 1;
    }
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        std::perror("map_watch: exec");
        _exit(127);
    }

    std::set<Window> created; // top-level windows created since the spawn
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                created.insert(event.xcreatewindow.window);
            } else if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect
                && created.count(event.xmap.window) != 0) {
                const double wallMs = nowMs() - start;
                const long peak = peakKb(child);
                const unsigned long owner = windowPid(display, event.xmap.window);
                if (owner != 0 && owner != static_cast<unsigned long>(child))
                    continue; // another client's window
                const double cpuMs = stop(child);
                if (cpu)
                    std::printf("%.3f %ld %.1f\n", wallMs, peak, cpuMs);
                else
                    std::printf("%.3f %ld\n", wallMs, peak);
                XCloseDisplay(display);
                return peak < 0 ? 1 : 0;
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(
                stderr, "map_watch: %s ended (status %d) before mapping a window\n", argv[first], status);
            return 1;
        }
        const double left = timeoutMs - (nowMs() - start);
        if (left <= 0) {
            std::fprintf(stderr, "map_watch: no window of %s within %.0f ms\n", argv[first], timeoutMs);
            stop(child);
            return 1;
        }
        pollfd pfd { xfd, POLLIN, 0 };
        poll(&pfd, 1, static_cast<int>(left < 20 ? left : 20));
    }
}
