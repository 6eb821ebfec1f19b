"""What an X display shows: its root window's pixels, read with Xlib (through ctypes)."""

import ctypes
import ctypes.util
import struct
import sys
import zlib
from collections import Counter

# Every SAMPLE_STRIDE-th pixel is looked at when judging a picture: a prime, so that the samples
# spread over all columns of any width (about 25,000 samples at 1280 x 720).
SAMPLE_STRIDE = 37
Z_PIXMAP = 2
RGB_PLANES = 0xFFFFFF  # leaves the pad byte of 32-bit pixels zero


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def _xlib():
    name = ctypes.util.find_library("X11")
    if not name:
        sys.exit("libX11 is missing: run scripts/setup.sh startup")
    x = ctypes.cdll.LoadLibrary(name)
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XGetImage.restype = ctypes.POINTER(_XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    return x


class Picture:
    """One capture of the screen: 32-bit pixels, blue, green, red and a zero pad byte each."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def drawn_share(self):
        """The share of the (sampled) pixels that differ from the commonest colour: 0 for a
        screen filled with one colour, a blank screen or a window merely cleared."""
        samples = memoryview(self.pixels).cast("I")[::SAMPLE_STRIDE]
        commonest = Counter(samples).most_common(1)[0][1]
        return 1 - commonest / len(samples)

    def save_png(self, path):
        rows = bytearray()
        stride = self.width * 4
        for y in range(self.height):
            row = self.pixels[y * stride:(y + 1) * stride]
            rgb = bytearray(self.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
            rows += b"\0" + rgb

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 6)) +
                    chunk(b"IEND", b""))


class Screen:
    """A connection to the display that captures what its root window shows, windows and all."""

    def __init__(self, display):
        self._x = _xlib()
        self._display = self._x.XOpenDisplay(display.encode())
        if not self._display:
            sys.exit(f"cannot open the display {display}")
        number = self._x.XDefaultScreen(self._display)
        self.width = self._x.XDisplayWidth(self._display, number)
        self.height = self._x.XDisplayHeight(self._display, number)
        self._root = self._x.XDefaultRootWindow(self._display)

    def capture(self):
        image = self._x.XGetImage(self._display, self._root, 0, 0, self.width, self.height, RGB_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("could not read the screen")
        fields = image.contents
        if fields.bits_per_pixel != 32 or fields.byte_order != 0 or fields.bytes_per_line != self.width * 4:
            sys.exit(f"the screen needs 32-bit little-endian pixels, not {fields.bits_per_pixel}-bit")
        pixels = ctypes.string_at(fields.data, fields.bytes_per_line * fields.height)
        # What XDestroyImage (a macro) does for a captured image.
        self._x.XFree(fields.data)
        self._x.XFree(image)
        return Picture(self.width, self.height, pixels)

    def close(self):
        self._x.XCloseDisplay(self._display)
