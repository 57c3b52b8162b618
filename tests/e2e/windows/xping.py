"""Asks a window's program whether it answers, as a window manager does: a _NET_WM_PING client
message, which the program's own message loop sends back to the root window. Wine answers it from
the thread that owns the window, so a busy or hung window does not answer.

Through libX11 with ctypes: Debian's python has no X bindings of its own.
"""
import ctypes
import ctypes.util
import select
import time

_x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]


# A window gone by the time the ping reaches it is an error X reports later; libX11's own handler
# would end this process. Such a ping just gets no answer.
@_ERROR_HANDLER
def _ignore_errors(_display, _event):
    return 0


_x11.XSetErrorHandler(_ignore_errors)

_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_NOTIFY = 1 << 19


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class Pinger:
    def __init__(self):
        self.dpy = _x11.XOpenDisplay(None)
        if not self.dpy:
            raise RuntimeError("cannot open the X display")
        self.protocols = _x11.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.ping_atom = _x11.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        self.root = _x11.XDefaultRootWindow(self.dpy)
        # Notify, not redirect: redirecting would make this the window manager.
        _x11.XSelectInput(self.dpy, self.root, _SUBSTRUCTURE_NOTIFY)
        self.stamp = 0

    def ping(self, wid, timeout):
        """Seconds until the window's program answers, or None after `timeout` seconds."""
        self.stamp += 1
        event = _Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = wid
        event.xclient.message_type = self.protocols
        event.xclient.format = 32
        event.xclient.data[0] = self.ping_atom
        event.xclient.data[1] = self.stamp
        event.xclient.data[2] = wid
        sent = time.monotonic()
        _x11.XSendEvent(self.dpy, wid, 0, 0, ctypes.byref(event))
        _x11.XFlush(self.dpy)
        fd = _x11.XConnectionNumber(self.dpy)
        while True:
            while _x11.XPending(self.dpy):
                reply = _Event()
                _x11.XNextEvent(self.dpy, ctypes.byref(reply))
                if (reply.type == _CLIENT_MESSAGE and reply.xclient.data[0] == self.ping_atom
                        and reply.xclient.data[1] == self.stamp):
                    return time.monotonic() - sent
            left = sent + timeout - time.monotonic()
            if left <= 0:
                return None
            select.select([fd], [], [], left)

    def close(self):
        _x11.XCloseDisplay(self.dpy)
