// xlib_on_demand.cpp: the nine Xlib functions that raylib calls itself (to
// read an image from the clipboard), taken from libX11 when first called.
// GLFW loads libX11 on its own when a window opens, so a script that never
// opens one starts without the X libraries. The definitions are hidden:
// every other library reaches libX11's own functions.
#include "on_demand.h"

#pragma GCC visibility push(hidden)
#include <X11/Xlib.h>
#pragma GCC visibility pop

namespace {

// libX11, loaded once; null where it cannot be loaded.
void *Xlib()
{
    static void *const library = OpenOnDemand("libX11.so.6");
    return library;
}

template <class Function>
Function *Load(const char *name)
{
    return SymbolOnDemand<Function>(Xlib(), name);
}

}  // namespace

// Without libX11 each reports failure: no display, no window, no atom.
extern "C" {

Display *XOpenDisplay(const char *name)
{
    static auto *const real = Load<decltype(XOpenDisplay)>("XOpenDisplay");
    return real != nullptr ? real(name) : nullptr;
}

int XCloseDisplay(Display *display)
{
    static auto *const real = Load<decltype(XCloseDisplay)>("XCloseDisplay");
    return real != nullptr ? real(display) : 0;
}

Window XCreateSimpleWindow(Display *display, Window parent, int x, int y, unsigned int width, unsigned int height,
                           unsigned int borderWidth, unsigned long border, unsigned long background)
{
    static auto *const real = Load<decltype(XCreateSimpleWindow)>("XCreateSimpleWindow");
    return real != nullptr ? real(display, parent, x, y, width, height, borderWidth, border, background) : 0;
}

int XDestroyWindow(Display *display, Window window)
{
    static auto *const real = Load<decltype(XDestroyWindow)>("XDestroyWindow");
    return real != nullptr ? real(display, window) : 0;
}

Atom XInternAtom(Display *display, const char *name, Bool onlyIfExists)
{
    static auto *const real = Load<decltype(XInternAtom)>("XInternAtom");
    return real != nullptr ? real(display, name, onlyIfExists) : 0;
}

int XConvertSelection(Display *display, Atom selection, Atom target, Atom property, Window requestor, Time time)
{
    static auto *const real = Load<decltype(XConvertSelection)>("XConvertSelection");
    return real != nullptr ? real(display, selection, target, property, requestor, time) : 0;
}

int XNextEvent(Display *display, XEvent *event)
{
    static auto *const real = Load<decltype(XNextEvent)>("XNextEvent");
    return real != nullptr ? real(display, event) : 0;
}

int XGetWindowProperty(Display *display, Window window, Atom property, long offset, long length, Bool remove,
                       Atom type, Atom *actualType, int *actualFormat, unsigned long *items, unsigned long *bytesAfter,
                       unsigned char **data)
{
    static auto *const real = Load<decltype(XGetWindowProperty)>("XGetWindowProperty");
    return real != nullptr ? real(display, window, property, offset, length, remove, type, actualType, actualFormat,
                                  items, bytesAfter, data)
                           : BadImplementation;
}

int XFree(void *data)
{
    static auto *const real = Load<decltype(XFree)>("XFree");
    return real != nullptr ? real(data) : 0;
}

}  // extern "C"
