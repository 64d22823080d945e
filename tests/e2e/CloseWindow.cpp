// Asks every window of the given title to close, as a window manager does when its close button is clicked: a
// WM_DELETE_WINDOW message. xdotool can only destroy a window or kill its client, which is not what a player does,
// and a fullscreen window shows no close button to click. Exit status 0 when at least one window was asked.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

static int askToClose(Display* display, Window window, const char* title, Atom protocols, Atom deleteWindow)
{
    int asked = 0;
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        if (std::strcmp(name, title) == 0) {
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
            ++asked;
        }
        XFree(name);
    }
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i)
            asked += askToClose(display, children[i], title, protocols, deleteWindow);
        if (children != nullptr) XFree(children);
    }
    return asked;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window title>\n", argv[0]);
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const int asked = askToClose(display, DefaultRootWindow(display), argv[1], protocols, deleteWindow);
    XCloseDisplay(display);
    if (asked == 0) std::fprintf(stderr, "%s: no window titled \"%s\"\n", argv[0], argv[1]);
    return asked > 0 ? 0 : 1;
}
