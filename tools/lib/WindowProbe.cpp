// What a player sees of the game's window, read from the X server (tools/measure-window
// builds and runs it under Xvfb):
//
//   window-probe startup SECONDS -- PROGRAM ARGS...
//       starts PROGRAM itself (the clock starts at exec), grabs its window every 18 ms and
//       prints "mapped=MS content=MS complete=MS": when the window was first viewable,
//       when it first showed content (most of it no longer the black of an empty window),
//       and when it first showed the picture it still shows SECONDS later (every label
//       in place). Then it ends the program.
//   window-probe grab PID FILE
//       writes what the window of PID shows to FILE, a binary PPM.
//   window-probe steps PID SECONDS
//       grabs the window of PID twice, SECONDS apart, and prints "steps=N": the most pixels
//       that changed in any one row (a countdown bar's pixel steps in that time).
//
// Xvfb must run without a root pattern (-br), so that an empty window is black.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void SleepMs(double ms) {
    if (ms <= 0) return;
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    nanosleep(&t, nullptr);
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The viewable top-level window whose _NET_WM_PID is pid (0 when there is none yet).
Window FindWindow(Display* display, pid_t pid) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
                Success &&
            data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

// One shared-memory image the size of the window, grabbed again and again.
class Grabber {
public:
    Grabber(Display* display, Window window) : display_(display), window_(window) {}
    ~Grabber() { Release(); }

    // False when the window is gone.
    bool Grab() {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window_, &attributes)) return false;
        if (!image_ || image_->width != attributes.width || image_->height != attributes.height) {
            Release();
            image_ = XShmCreateImage(display_, attributes.visual, attributes.depth, ZPixmap, nullptr, &shm_, attributes.width,
                                     attributes.height);
            if (!image_) return false;
            shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
            shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
            shm_.readOnly = False;
            XShmAttach(display_, &shm_);
            shmctl(shm_.shmid, IPC_RMID, nullptr);
        }
        return XShmGetImage(display_, window_, image_, 0, 0, AllPlanes);
    }
    int Width() const { return image_ ? image_->width : 0; }
    int Height() const { return image_ ? image_->height : 0; }
    const uint32_t* Row(int y) const { return reinterpret_cast<const uint32_t*>(image_->data + size_t(y) * image_->bytes_per_line); }

    // Most of the window no longer black: the game has presented a picture.
    bool HasContent() const {
        long lit = 0, seen = 0;
        for (int y = 0; y < Height(); y += 7) {
            const uint32_t* row = Row(y);
            for (int x = 0; x < Width(); x += 7, ++seen) lit += (row[x] & 0x00FFFFFFu) != 0;
        }
        return seen > 0 && lit * 2 > seen;
    }
    uint64_t Hash() const {
        uint64_t h = 1469598103934665603ull;
        for (int y = 0; y < Height(); ++y) {
            const uint32_t* row = Row(y);
            for (int x = 0; x < Width(); ++x) h = (h ^ (row[x] & 0x00FFFFFFu)) * 1099511628211ull;
        }
        return h;
    }
    std::vector<uint32_t> Copy() const {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < Height(); ++y) pixels.insert(pixels.end(), Row(y), Row(y) + Width());
        return pixels;
    }

private:
    void Release() {
        if (!image_) return;
        XShmDetach(display_, &shm_);
        XDestroyImage(image_);
        shmdt(shm_.shmaddr);
        image_ = nullptr;
    }
    Display* display_;
    Window window_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
};

Window WaitForWindow(Display* display, pid_t pid, double deadlineMs) {
    while (NowMs() < deadlineMs) {
        if (Window w = FindWindow(display, pid)) return w;
        SleepMs(2);
    }
    return 0;
}

int Startup(Display* display, double settleSeconds, char** program) {
    const double start = NowMs();
    if (getenv("PROBE_TRACE")) std::fprintf(stderr, "TRACE %.1f exec\n", start);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(program[0], program);
        _exit(127);
    }
    constexpr double kPollMs = 18;
    double mapped = -1, content = -1;
    std::vector<std::pair<double, uint64_t>> grabs;  // time, picture
    Window window = 0;
    for (double next = start; NowMs() - start < 20000; next += kPollMs) {
        SleepMs(next - NowMs());
        if (!window) {
            window = FindWindow(display, pid);
            if (!window) continue;
            mapped = NowMs() - start;
        }
        break;
    }
    if (!window) {
        std::fprintf(stderr, "window-probe: the program showed no window\n");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    Grabber grabber(display, window);
    double settleUntil = -1;
    for (double next = NowMs(); settleUntil < 0 || NowMs() < settleUntil; next += kPollMs) {
        SleepMs(next - NowMs());
        const double at = NowMs() - start;
        if (!grabber.Grab()) break;
        const bool lit = grabber.HasContent();
        if (lit && content < 0) {
            content = at;
            settleUntil = NowMs() + settleSeconds * 1000;
        }
        if (lit) grabs.emplace_back(at, grabber.Hash());
        if (at > 20000 && content < 0) break;
    }
    double complete = -1;
    if (!grabs.empty()) {
        const uint64_t last = grabs.back().second;
        for (auto it = grabs.rbegin(); it != grabs.rend() && it->second == last; ++it) complete = it->first;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("mapped=%.0f content=%.0f complete=%.0f\n", mapped, content, complete);
    return content < 0 ? 1 : 0;
}

int Steps(Display* display, pid_t pid, double seconds) {
    const Window window = WaitForWindow(display, pid, NowMs() + 5000);
    if (!window) {
        std::fprintf(stderr, "window-probe: no window of process %d\n", int(pid));
        return 1;
    }
    Grabber grabber(display, window);
    if (!grabber.Grab()) return 1;
    const std::vector<uint32_t> before = grabber.Copy();
    const int w = grabber.Width(), h = grabber.Height();
    SleepMs(seconds * 1000);
    if (!grabber.Grab() || grabber.Width() != w || grabber.Height() != h) return 1;
    int most = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = grabber.Row(y);
        int changed = 0;
        for (int x = 0; x < w; ++x) changed += (row[x] & 0x00FFFFFFu) != (before[size_t(y) * w + x] & 0x00FFFFFFu);
        most = std::max(most, changed);
    }
    std::printf("steps=%d\n", most);
    return 0;
}

int Grab(Display* display, pid_t pid, const char* file) {
    const Window window = WaitForWindow(display, pid, NowMs() + 5000);
    if (!window) return 1;
    Grabber grabber(display, window);
    if (!grabber.Grab()) return 1;
    FILE* out = std::fopen(file, "wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", grabber.Width(), grabber.Height());
    for (int y = 0; y < grabber.Height(); ++y) {
        const uint32_t* row = grabber.Row(y);
        for (int x = 0; x < grabber.Width(); ++x) {
            const unsigned char rgb[3] = {uint8_t(row[x] >> 16), uint8_t(row[x] >> 8), uint8_t(row[x])};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window-probe: cannot open the display\n");
        return 2;
    }
    if (!XShmQueryExtension(display)) {
        std::fprintf(stderr, "window-probe: the X server has no MIT-SHM\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    if (argc >= 5 && std::strcmp(argv[1], "startup") == 0 && std::strcmp(argv[3], "--") == 0) {
        return Startup(display, std::atof(argv[2]), argv + 4);
    }
    if (argc == 4 && std::strcmp(argv[1], "grab") == 0) return Grab(display, std::atoi(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "steps") == 0) return Steps(display, std::atoi(argv[2]), std::atof(argv[3]));
    std::fprintf(stderr, "usage: window-probe startup SECONDS -- PROGRAM ARGS... | grab PID FILE | steps PID SECONDS\n");
    return 2;
}
