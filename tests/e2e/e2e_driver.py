#!/usr/bin/env python3
"""End-to-end scenarios: the real logowerk under its own Xvfb, driven by xdotool.

Usage: e2e_driver.py SCENARIO --app LOGOWERK --reference-box BOX --shots FOLDER

Each scenario starts a fresh X server and a fresh program with HOME and the XDG folders in a
new temporary folder, acts as a user does (mouse at the controls' places, typing into the file
dialogs, access keys), and checks files on disk, window titles and screenshot pixels. Every
wait polls a condition under a deadline, so a fault fails the scenario instead of hanging it.
Screenshots go to FOLDER/SCENARIO/.
"""

import argparse
import configparser
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import struct
import time
import zlib

# The main window's client area in pixels (9030 x 5835 twips at 15 twips per pixel); the
# menu bar lies above it inside the same X window.
CLIENT_WIDTH = 9030 // 15
CLIENT_HEIGHT = 5835 // 15


def px(twips):
    return twips // 15


# Places in client-area pixels, from the controls' twips.
VIEW_ORIGIN = (px(120) + 2, px(120) + 2)  # Picture1's drawing area, inside its 2-pixel border
FRAME = (px(120), px(3480))  # Farbauswahl
COLOUR_BAR = (FRAME[0] + px(240) + px(1692) // 2, FRAME[1] + px(240) + px(192) // 2)
PREVIEW_ORIGIN = (px(6840) + 1, px(120) + 1)  # ShowBmp_image's picture, inside its frame


def centre(left, top, width, height):
    return (px(left) + px(width) // 2, px(top) + px(height) // 2)


BUTTONS = {
    "Ende_Command": centre(120, 5160, 972, 525),
    "LadeEpa_Command": centre(1200, 5280, 1095, 405),
    "SichEpa_Command": centre(2280, 5280, 1095, 405),
    "Deutsch": centre(4560, 5280, 432, 432),
    "American": centre(5040, 5280, 432, 432),
    "Logowerk": centre(5640, 5280, 1095, 405),
    "LadeBmp_Command": centre(6720, 5280, 1095, 405),
}


def palette_button(i):
    left = 120 + 240 * (i % 8)
    top = 600 if i < 8 else 960
    x, y = centre(left, top, 252, 252)
    return (FRAME[0] + x, FRAME[1] + y)


LOGO_PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
    (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK = LOGO_PALETTE[0]
WHITE = LOGO_PALETTE[15]

EPA_TRAILER = bytes.fromhex(
    "071F1F3F3F7F7F7F3F3F1F1F0700"
    "80E0E0F0F0F8F8F8F0F0E0E08000"
    "000E1D3D7BFB07070F0F1E182000"
    "00FFFFFFFFFFFFEFC70303030100"
    "00E0E0E0C0C0C080808000000000")

WAIT = 20.0  # seconds for anything the program is asked to do


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---------------------------------------------------------------------------------------------
# The expected logo, computed from the bitmap file's bytes alone.


def convert_bitmap(bmp, negative=False):
    """The EPA image a bitmap file converts into, with every cell attribute 15."""
    tall = len(bmp) == 2582
    check(tall or len(bmp) == 1742, "the test bitmap has %d bytes" % len(bmp))
    height, cell_rows = (126, 9) if tall else (84, 6)
    cells = 17 * cell_rows
    # Picture row y is stored row height-1-y; each stored row is 17 data and 3 padding bytes.
    rows = [bmp[62 + (height - 1 - y) * 20:62 + (height - 1 - y) * 20 + 17] for y in range(height)]
    glyphs = bytearray()
    for k in range(cells):
        r, c = divmod(k, 17)
        for line in range(14):
            byte = rows[r * 14 + line][c]
            glyphs.append(byte ^ 0xFF if negative else byte)
    return bytearray([17, 9] + [15] * cells) + glyphs + EPA_TRAILER


def glyph_bit(epa, row, column, x, y):
    """Whether pixel (x, y) of cell (row, column) is set."""
    cells = (len(epa) - 72) // 15
    byte = epa[2 + cells + 14 * (17 * row + column) + y]
    return bool(byte & (0x80 >> x))


def cell_pixels(epa, row, column, value):
    """Cell-relative pixels whose glyph bit is value."""
    return [(x, y) for y in range(14) for x in range(8) if glyph_bit(epa, row, column, x, y) == value]


def default_epa_name(bmp_path):
    """The bitmap's path up to and including its first ".", then "EPA"."""
    dot = bmp_path.find(".")
    return bmp_path[:dot + 1] + "EPA" if dot >= 0 else "EPA"


def make_bitmap(path, height, draws):
    subprocess.run(["convert", "-size", "136x%d" % height, "xc:black", "+antialias", "-fill", "white"]
                   + [arg for d in draws for arg in ("-draw", d)]
                   + ["-monochrome", "BMP3:" + path], check=True)
    with open(path, "rb") as f:
        data = f.read()
    check(len(data) == (2582 if height == 126 else 1742),
          "ImageMagick made a bitmap of %d bytes" % len(data))
    return data


# A tall picture: a band over the top, a block over the upper half of cells 1 to 5 of cell
# row 1, the left half of cell (4, 16), and a diagonal, so that flipped rows, swapped cells or
# reversed bits all change the expected bytes.
TALL_DRAWS = ["rectangle 0,0 135,1", "rectangle 8,14 47,20", "rectangle 128,56 131,69",
              "line 0,125 135,0"]
CLICK_CELL = (1, 2)
DRAG_CELL = (4, 16)
CLICK_COLOUR = 12
DRAG_COLOUR = 14


# ---------------------------------------------------------------------------------------------
# Processes and the X server.

_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # A killed driver (a ctest timeout) takes its X server and program with it.
    _libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    os.setpgid(0, 0)


class Desktop:
    """One Xvfb, the program, and the folders of one scenario."""

    def __init__(self, args, name):
        self.args = args
        self.name = name
        self.shots = os.path.join(args.shots, name)
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots)
        self.shot_count = 0
        base = tempfile.mkdtemp(prefix="logowerk-e2e-")
        # The default EPA name is cut at the path's first ".": the folder must have none.
        check("." not in base, "temporary folder %s holds a '.'" % base)
        self.root = base
        self.home = os.path.join(base, "home")
        self.files = os.path.join(base, "files")
        for d in ("home", "files", "config", "data", "cache", "share", "run"):
            os.makedirs(os.path.join(base, d), mode=0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(base, "config"),
            "XDG_DATA_HOME": os.path.join(base, "data"),
            "XDG_CACHE_HOME": os.path.join(base, "cache"),
            "XDG_DATA_DIRS": os.path.join(base, "share"),
            "XDG_RUNTIME_DIR": os.path.join(base, "run"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        }
        for passed in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if passed in os.environ:
                self.env[passed] = os.environ[passed]
        self.xvfb = None
        self.wm = False
        self.app = None
        self.helpers = []
        self.main = None

    # -- lifecycle

    def start_x(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.shots, "xvfb.log"), "w"), preexec_fn=_die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT
        while not number.endswith(b"\n"):
            check(time.monotonic() < deadline, "Xvfb reported no display number")
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb ended before it was ready")
            number += chunk
        os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def start_wm(self):
        """Openbox, so that windows have a close box whose click asks the window to close."""
        log = open(os.path.join(self.shots, "openbox.log"), "w")
        # Its themes and its default configuration are the system's; the program's own data
        # folders stay the test's.
        env = dict(self.env, XDG_DATA_DIRS="/usr/local/share:/usr/share",
                   XDG_CONFIG_DIRS="/etc/xdg")

        def start():
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log,
                                  stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
            self.helpers.append(wm)
            return wm

        wm = start()
        starts = 1
        deadline = time.monotonic() + WAIT
        while "window id" not in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                        check_rc=False).stdout:
            check(time.monotonic() < deadline, "openbox did not start")
            # On a busy machine it may find the new display not yet taking clients.
            if wm.poll() is not None:
                check(starts < 3, "openbox ended %d times at its start" % starts)
                time.sleep(0.5)
                wm = start()
                starts += 1
            time.sleep(0.05)
        self.wm = True

    def close_window(self, window):
        """What the window manager's close box does: it asks the window to close."""
        self.focus(window)
        self.key("alt+F4")

    def start_app(self, *arguments):
        self.app_log = open(os.path.join(self.shots, "logowerk.log"), "w")
        self.app = subprocess.Popen([self.args.app, *arguments], env=self.env, cwd=self.home,
                                    stdout=self.app_log, stderr=subprocess.STDOUT,
                                    preexec_fn=_die_with_parent)
        ids = self.wait_window("Logowerk")
        check(len(ids) == 1, "more than one main window: %s" % ids)
        self.main = ids[0]
        x, y, width, height = self.geometry(self.main)
        # A window manager frames the window and may move it after it is shown: its place is
        # taken once it has stayed put for a moment.
        deadline = time.monotonic() + WAIT
        while self.wm:
            time.sleep(0.3)
            again = self.geometry(self.main)
            if again == (x, y, width, height):
                break
            x, y, width, height = again
            check(time.monotonic() < deadline, "the main window does not stay in place")
        check(width == CLIENT_WIDTH and height > CLIENT_HEIGHT,
              "main window is %dx%d, its client area %dx%d" % (width, height, CLIENT_WIDTH, CLIENT_HEIGHT))
        self.client = (x, y + height - CLIENT_HEIGHT)  # below the menu bar
        # Without a window manager the test gives the window the focus, as a desktop would.
        self.focus(self.main)

    def close(self):
        for proc in self.helpers + [self.app, self.xvfb]:
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        shutil.rmtree(self.root, ignore_errors=True)

    # -- X helpers

    def x(self, *command, timeout=WAIT, check_rc=True):
        result = subprocess.run(["timeout", str(timeout), *command], env=self.env,
                                capture_output=True, text=True)
        if check_rc and result.returncode != 0:
            raise Failure("%s failed (%d): %s" % (" ".join(command), result.returncode,
                                                  result.stderr.strip()))
        return result

    def wait_icon_sizes(self, window, timeout=WAIT):
        """The sizes of the icon the window carries (_NET_WM_ICON), once it has one."""
        deadline = time.monotonic() + timeout
        while True:
            # -len: xprop reads only the first part of a long property by default.
            result = self.x("xprop", "-len", "100000000", "-id", str(window), "_NET_WM_ICON",
                            check_rc=False)
            sizes = {(int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)",
                                                            result.stdout)}
            if sizes or time.monotonic() > deadline:
                return sizes
            time.sleep(0.05)

    def windows_shown(self):
        result = self.x("xdotool", "search", "--onlyvisible", "--name", ".", check_rc=False)
        return [int(w) for w in result.stdout.split()]

    def wait_window(self, title, timeout=WAIT, exclude=()):
        """The visible windows titled exactly title (xdotool compares without case)."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            check(left > 0, "no window titled %r appeared" % title)
            result = self.x("xdotool", "search", "--sync", "--onlyvisible", "--name",
                            title_regex(title), timeout=max(1, int(left)), check_rc=False)
            ids = [int(w) for w in result.stdout.split() if int(w) not in exclude]
            ids = [w for w in ids if self.window_name(w) == title]
            if ids:
                return ids
            check(self.app is None or self.app.poll() is None,
                  "logowerk ended while a window %r was awaited" % title)
            time.sleep(0.05)

    def window_name(self, window):
        return self.x("xdotool", "getwindowname", str(window), check_rc=False).stdout.rstrip("\n")

    def wait_gone(self, window, timeout=WAIT, retry_key=None):
        start = time.monotonic()
        deadline = start + timeout
        retried = False
        while window in self.windows_shown():
            if (retry_key and not retried and time.monotonic() > start + 3
                    and self.x("xdotool", "getwindowfocus", check_rc=False).stdout.strip() == str(window)):
                # A completion list of the file dialog can take the first Enter.
                print("window %d still open after Enter: pressing it again" % window)
                self.key(retry_key)
                retried = True
            check(time.monotonic() < deadline, "window %d stayed open" % window)
            time.sleep(0.05)

    def geometry(self, window):
        """The window's place on the screen and its size, without a frame around it."""
        out = self.x("xwininfo", "-id", str(window)).stdout
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def focus(self, window):
        self.x("xdotool", "windowfocus", "--sync", str(window))

    def key(self, *keys):
        self.x("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "10", text)

    def move(self, point):
        self.x("xdotool", "mousemove", str(self.client[0] + point[0]), str(self.client[1] + point[1]))

    def click(self, point):
        self.move(point)
        self.x("xdotool", "click", "1")

    def view_point(self, x, y):
        return (VIEW_ORIGIN[0] + x, VIEW_ORIGIN[1] + y)

    @staticmethod
    def cell_point(row, column, x, y):
        """Drawing-area pixel of a cell-relative pixel, with the grid shown."""
        return (9 * column + 1 + x, 15 * row + 1 + y)

    # -- screenshots

    def grab(self, window=None):
        out = subprocess.run(["timeout", str(WAIT), "import", "-window",
                              "root" if window is None else str(window), "-depth", "8", "ppm:-"],
                             env=self.env, capture_output=True, check=True).stdout
        return Picture(out)

    def screenshot(self, label):
        self.shot_count += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.shot_count, label))
        self.x("import", "-window", "root", path)
        return path

    def wait_change(self, box, before, what, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while self.grab().crop(self, box) == before:
            check(time.monotonic() < deadline, "%s did not change" % what)
            time.sleep(0.05)

    def client_pixel(self, picture, point):
        return picture.pixel(self.client[0] + point[0], self.client[1] + point[1])

    def wait_pixels(self, expected, what, timeout=WAIT):
        """Polls screenshots until every client pixel in expected has its colour."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.grab()
            wrong = [(p, c, self.client_pixel(picture, p)) for p, c in expected.items()
                     if self.client_pixel(picture, p) != c]
            if not wrong:
                return picture
            if time.monotonic() > deadline:
                self.screenshot("failed-" + what.replace(" ", "-"))
                raise Failure("%s: pixels (client point, wanted, seen) %s" % (what, wrong[:4]))
            check(self.app.poll() is None, "logowerk ended while waiting for %s" % what)
            time.sleep(0.05)

    # -- steps a user takes

    def choose_file(self, title, path):
        """Types a full path into the file dialog titled title and accepts it."""
        dialog = self.wait_window(title)[0]
        self.focus(dialog)
        self.type(path)
        self.key("Return")
        self.wait_gone(dialog, retry_key="Return")

    def accept_file_dialog(self, title):
        dialog = self.wait_window(title)[0]
        self.focus(dialog)
        self.key("Return")
        self.wait_gone(dialog)
        return dialog

    def wait_exit(self, timeout=WAIT):
        try:
            return self.app.wait(timeout)
        except subprocess.TimeoutExpired:
            self.screenshot("still-running")
            raise Failure("logowerk did not end")


class Picture:
    """A binary PPM screenshot."""

    def __init__(self, data):
        fields = data.split(maxsplit=4)
        check(fields[0] == b"P6" and fields[3] == b"255", "import gave no 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4][-self.width * self.height * 3:]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def crop(self, d, box):
        left, top, width, height = box
        return [self.pixel(d.client[0] + x, d.client[1] + y)
                for y in range(top, top + height) for x in range(left, left + width)]

    def __eq__(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)


def title_regex(title):
    return "^" + "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in title) + "$"


def settings(desktop):
    parser = configparser.ConfigParser()
    check(parser.read(os.path.join(desktop.env["XDG_CONFIG_HOME"], "Logowerk")),
          "no settings file Logowerk in the config folder")
    return dict(parser["General"])


FIRST_RUN = {"sichern": "1", "sprache": "0", "meldung": "1", "negativ": "0"}


def logo_pixels(epa, attributes):
    """Expected view pixels: for each listed cell a set and a clear pixel."""
    expected = {}
    for (row, column), attribute in attributes.items():
        on = cell_pixels(epa, row, column, True)
        off = cell_pixels(epa, row, column, False)
        check(on and off, "cell %s needs set and clear pixels" % ((row, column),))
        expected[Desktop.cell_point(row, column, *on[len(on) // 2])] = LOGO_PALETTE[attribute]
        expected[Desktop.cell_point(row, column, *off[len(off) // 2])] = BLACK
    return {(VIEW_ORIGIN[0] + x, VIEW_ORIGIN[1] + y): c for (x, y), c in expected.items()}


def load_and_convert(d, bmp_path, bmp, negative=False):
    """Loads the bitmap with Alt+D, optionally ticks the negative box, converts by mouse."""
    d.focus(d.main)
    d.key("alt+d")  # "Loa&d BMP" / "BMP La&den"
    d.choose_file("Open", bmp_path)
    # The preview shows the picture: a set bit of the top band is white there.
    d.wait_pixels({PREVIEW_ORIGIN: WHITE}, "bitmap preview")
    if negative:
        box = (px(7680), px(3240), px(1215), px(255))  # InversCheck
        before = d.grab().crop(d, box)
        d.click(centre(7680, 3240, 1215, 255))
        d.wait_change(box, before, "the negative box")
    d.click(BUTTONS["Logowerk"])
    epa = convert_bitmap(bmp, negative)
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: 15, DRAG_CELL: 15}), "converted logo")
    return epa


def leave_by_exit(d, asks):
    """Alt+E ("&Exit", "&Ende"); answers No when the save question is expected."""
    d.focus(d.main)
    d.key("alt+e")
    if asks:
        box = d.wait_window("Logowerk", exclude=(d.main,))[0]
        d.focus(box)
        d.key("alt+n")
    check(d.wait_exit() == 0, "logowerk did not end cleanly (see logowerk.log)")


# ---------------------------------------------------------------------------------------------
# The scenarios.


def scenario_convert_paint_save(d):
    bmp_path = os.path.join(d.files, "logo.bmp")
    bmp = make_bitmap(bmp_path, 126, TALL_DRAWS)
    d.start_x()
    d.start_app()
    check(settings(d) == FIRST_RUN, "first-run settings: %s" % settings(d))
    epa = load_and_convert(d, bmp_path, bmp)

    d.click(palette_button(CLICK_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[CLICK_COLOUR]}, "colour bar after the first pick")
    row, column = CLICK_CELL
    d.click(d.view_point(*d.cell_point(row, column, 3, 3)))
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "clicked cell")

    d.click(palette_button(DRAG_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[DRAG_COLOUR]}, "colour bar after the second pick")
    # The drag starts in the last gap column, outside the cells, where a press paints nothing;
    # only the move with the button held paints the cell it reaches.
    row, column = DRAG_CELL
    d.move(d.view_point(153, 15 * row + 7))
    d.x("xdotool", "mousedown", "1")
    try:
        d.wait_pixels(logo_pixels(epa, {DRAG_CELL: 15}), "cell before the drag reaches it", 2)
        d.move(d.view_point(*d.cell_point(row, column, 6, 7)))
        d.move(d.view_point(*d.cell_point(row, column, 5, 6)))
        d.wait_pixels(logo_pixels(epa, {DRAG_CELL: DRAG_COLOUR}), "dragged cell")
    finally:
        d.x("xdotool", "mouseup", "1")
    d.screenshot("painted")

    d.focus(d.main)
    d.key("alt+s")  # "&Save EPA"
    d.accept_file_dialog("Save As")  # the offered name, unchanged
    saved = default_epa_name(bmp_path)
    expected = bytearray(epa)
    expected[2 + 17 * CLICK_CELL[0] + CLICK_CELL[1]] = CLICK_COLOUR
    expected[2 + 17 * DRAG_CELL[0] + DRAG_CELL[1]] = DRAG_COLOUR
    deadline = time.monotonic() + WAIT
    while not os.path.exists(saved) or os.path.getsize(saved) != len(expected):
        check(time.monotonic() < deadline, "no %d-byte file %s" % (len(expected), saved))
        time.sleep(0.05)
    with open(saved, "rb") as f:
        written = f.read()
    differing = [i for i in range(len(expected)) if written[i] != expected[i]]
    check(not differing, "saved file differs at offsets %s" % differing[:10])
    check(sorted(os.listdir(d.files)) == sorted(["logo.bmp", os.path.basename(saved)]),
          "files beside the bitmap: %s" % os.listdir(d.files))
    d.screenshot("saved")
    leave_by_exit(d, asks=False)  # saved: the Save EPA button is disabled again


def painted_tall_epa(d, name):
    bmp = make_bitmap(os.path.join(d.root, "source.bmp"), 126, TALL_DRAWS)
    epa = convert_bitmap(bmp)
    epa[2 + 17 * CLICK_CELL[0] + CLICK_CELL[1]] = CLICK_COLOUR
    epa[2 + 17 * DRAG_CELL[0] + DRAG_CELL[1]] = DRAG_COLOUR
    path = os.path.join(d.files, name)
    with open(path, "wb") as f:
        f.write(epa)
    return path, epa


def scenario_open_with_backup(d):
    path, epa = painted_tall_epa(d, "logo.EPA")
    taken = os.path.join(d.files, "logo.0")
    with open(taken, "wb") as f:
        f.write(b"an older backup")
    d.start_x()
    d.start_app()
    d.click(BUTTONS["LadeEpa_Command"])
    d.choose_file("Open", path)
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR, DRAG_CELL: DRAG_COLOUR, (0, 0): 15}),
                  "opened logo")
    d.screenshot("opened")
    backup = os.path.join(d.files, "logo.1")
    check(os.path.exists(backup), "no backup logo.1 beside the file: %s" % os.listdir(d.files))
    with open(backup, "rb") as f:
        check(f.read() == epa, "the backup is not a copy of the file")
    with open(taken, "rb") as f:
        check(f.read() == b"an older backup", "the existing backup logo.0 was changed")
    check(sorted(os.listdir(d.files)) == ["logo.0", "logo.1", "logo.EPA"],
          "files: %s" % os.listdir(d.files))
    leave_by_exit(d, asks=True)  # an opened file leaves the Save EPA button enabled


def scenario_wrong_size(d):
    # (language button, action button, dialog file, size, title); the open dialog's own
    # title is Qt's, in the chosen language too.
    cases = [
        ("American", "LadeEpa_Command", "long.EPA", 2368, "Wrong Filesize - 2368 bytes"),
        ("Deutsch", "LadeEpa_Command", "short.EPA", 1601, "Falsche Dateigroesse - 1601 bytes"),
        ("American", "LadeBmp_Command", "long.bmp", 2583, "Wrong Filesize - 2583 bytes"),
        ("Deutsch", "LadeBmp_Command", "empty.bmp", 0, "Falsche Dateigroesse - 0 bytes"),
    ]
    open_title = {"American": "Open", "Deutsch": "\u00d6ffnen"}
    for _, _, name, size, _ in cases:
        with open(os.path.join(d.files, name), "wb") as f:
            f.write(b"\x5a" * size)
    before = sorted(os.listdir(d.files))
    d.start_x()
    d.start_app()
    for language, action, name, size, title in cases:
        d.click(BUTTONS[language])
        d.click(BUTTONS[action])
        d.choose_file(open_title[language], os.path.join(d.files, name))
        box = d.wait_window(title)[0]
        d.screenshot("size-message-%d" % size)
        d.focus(box)
        d.key("Return")
        d.wait_gone(box)
        # A file of wrong size gets no backup, and nothing is written.
        check(sorted(os.listdir(d.files)) == before, "files changed: %s" % os.listdir(d.files))
    check(d.app.poll() is None, "logowerk ended after the size messages")
    leave_by_exit(d, asks=False)


def scenario_exit_question(d):
    bmp_path = os.path.join(d.files, "exit.bmp")
    bmp = make_bitmap(bmp_path, 126, TALL_DRAWS)
    d.start_x()
    d.start_app()
    check(settings(d) == FIRST_RUN, "first-run settings: %s" % settings(d))
    load_and_convert(d, bmp_path, bmp, negative=True)
    d.click(BUTTONS["Deutsch"])
    d.focus(d.main)
    d.key("alt+p")  # "E&PA Backup": off
    d.key("alt+e")  # "&Ende"
    box = d.wait_window("Logowerk", exclude=(d.main,))[0]
    name = default_epa_name(bmp_path)
    reference = subprocess.Popen(
        [d.args.reference_box, "--german", "Logowerk",
         "Wollen Sie " + name + " vorher speichern ?"],
        env=d.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        preexec_fn=_die_with_parent)
    d.helpers.append(reference)
    shown = d.wait_window("Logowerk", exclude=(d.main, box))[0]
    # Apart, so that neither covers the other, and with no pointer over either.
    d.x("xdotool", "windowmove", "--sync", str(shown), "0", "0")
    d.x("xdotool", "mousemove", "1023", "767")
    d.focus(shown)
    wanted = d.grab(shown)
    d.focus(box)
    deadline = time.monotonic() + WAIT
    while d.grab(box) != wanted:
        if time.monotonic() > deadline:
            d.screenshot("question")
            d.x("import", "-window", str(box), os.path.join(d.shots, "question-box.png"))
            d.focus(shown)
            d.x("import", "-window", str(shown), os.path.join(d.shots, "expected-box.png"))
            raise Failure("the save question does not look like the expected box (see shots)")
        time.sleep(0.1)
    d.screenshot("question")
    reference.terminate()
    d.key("alt+n")  # "&Nein"
    check(d.wait_exit() == 0, "logowerk did not end cleanly (see logowerk.log)")
    check(not os.path.exists(name), "answering No saved %s" % name)
    check(settings(d) == {"sichern": "0", "sprache": "1", "meldung": "1", "negativ": "1"},
          "settings after Exit: %s" % settings(d))


def dark_extent(picture, d, left, top, right, bottom):
    """Horizontal extent of dark (text) pixels in a client rectangle, or 0."""
    xs = [x for y in range(top, bottom) for x in range(left, right)
          if max(d.client_pixel(picture, (x, y))) < 120]
    return max(xs) - min(xs) + 1 if xs else 0


def scenario_command_line(d):
    bmp = make_bitmap(os.path.join(d.root, "short.bmp"), 84,
                      ["rectangle 0,0 3,13", "rectangle 128,70 131,83", "line 0,83 135,0"])
    epa = convert_bitmap(bmp)
    epa[1] = 6
    corners = {(0, 0): 10, (5, 16): 13}
    for (row, column), attribute in corners.items():
        epa[2 + 17 * row + column] = attribute
    name = "cmdline.EPA"
    path = os.path.join(d.files, name)
    with open(path, "wb") as f:
        f.write(epa)
    check(len(epa) == 1602, "short EPA of %d bytes" % len(epa))
    d.start_x()
    d.start_app(path)
    picture = d.wait_pixels(logo_pixels(epa, corners), "logo named on the command line")
    # The window icon comes after the first picture, at every size the desktop may ask for.
    icon = d.wait_icon_sizes(d.main)
    check(icon == {(n, n) for n in (16, 24, 32, 48, 64, 128, 256)}, "window icon sizes: %s" % icon)
    d.screenshot("command-line")
    # The short view ends below cell row 5; EpaNameAnzeige sits under it and shows the name.
    view_bottom = px(120) + px(1440)
    width = dark_extent(picture, d, 0, view_bottom, px(2520), view_bottom + 30)
    check(4 * len(name) <= width <= 9 * len(name),
          "the name label's text is %d pixels wide, not that of %r" % (width, name))
    check(os.path.exists(os.path.join(d.files, "cmdline.0")), "no backup of the opened file")
    leave_by_exit(d, asks=True)


def scenario_undo_redo(d):
    """A click and a drag are one undo step each, by the real mouse; Ctrl+Z takes them back,
    Ctrl+Shift+Z brings one again, and the save writes what is shown."""
    bmp_path = os.path.join(d.files, "undo.bmp")
    bmp = make_bitmap(bmp_path, 126, TALL_DRAWS)
    d.start_x()
    d.start_app()
    epa = load_and_convert(d, bmp_path, bmp)
    d.click(palette_button(CLICK_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[CLICK_COLOUR]}, "colour bar")
    d.click(d.view_point(*d.cell_point(*CLICK_CELL, 3, 3)))
    d.click(palette_button(DRAG_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[DRAG_COLOUR]}, "colour bar")
    row, column = DRAG_CELL
    d.move(d.view_point(*d.cell_point(row, column, 2, 2)))
    d.x("xdotool", "mousedown", "1")
    try:
        d.move(d.view_point(*d.cell_point(row, column, 5, 6)))
    finally:
        d.x("xdotool", "mouseup", "1")
    both = {CLICK_CELL: CLICK_COLOUR, DRAG_CELL: DRAG_COLOUR}
    d.wait_pixels(logo_pixels(epa, both), "both cells painted")

    d.focus(d.main)
    steps = [
        ("ctrl+z", {CLICK_CELL: CLICK_COLOUR, DRAG_CELL: 15}, "the drag undone"),
        ("ctrl+z", {CLICK_CELL: 15, DRAG_CELL: 15}, "the click undone"),
        ("ctrl+shift+z", {CLICK_CELL: CLICK_COLOUR, DRAG_CELL: 15}, "the click redone"),
    ]
    for keys, colours, what in steps:
        d.key(keys)
        d.wait_pixels(logo_pixels(epa, colours), what)
    d.screenshot("undone")

    d.key("alt+s")  # "&Save EPA"
    d.accept_file_dialog("Save As")
    saved = default_epa_name(bmp_path)
    expected = bytearray(epa)
    expected[2 + 17 * CLICK_CELL[0] + CLICK_CELL[1]] = CLICK_COLOUR
    deadline = time.monotonic() + WAIT
    while not os.path.exists(saved) or os.path.getsize(saved) != len(expected):
        check(time.monotonic() < deadline, "no %d-byte file %s" % (len(expected), saved))
        time.sleep(0.05)
    with open(saved, "rb") as f:
        check(f.read() == bytes(expected), "the saved file is not the logo as shown")
    leave_by_exit(d, asks=False)


def write_png(path, width, height, pixel):
    """An 8-bit RGB PNG whose pixel (x, y) is pixel(x, y), an (r, g, b) tuple."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def scenario_import_picture(d):
    """A PNG through Edit > Import picture... (Ctrl+I) with the fit changed to cover by the
    keyboard, OK, then saved under the offered name: the file is what logowerk-cli import
    makes of the same picture with the same choices."""
    check(d.args.cli is not None, "the scenario needs --cli")
    picture = os.path.join(d.files, "sunset.png")
    write_png(picture, 240, 150,
              lambda x, y: ((x * 3) % 256, (y * 5) % 256, 255 if (x // 30 + y // 30) % 2 else 20))
    expected_path = os.path.join(d.root, "expected.epa")
    run = subprocess.run([d.args.cli, "import", "--fit", "cover", picture, expected_path],
                         capture_output=True, text=True)
    check(run.returncode == 0, "logowerk-cli import failed: %s" % run.stderr)
    with open(expected_path, "rb") as f:
        expected = f.read()

    d.start_x()
    d.start_app()
    d.focus(d.main)
    d.key("ctrl+i")
    d.choose_file("Choose the picture to import", picture)
    dialog = d.wait_window("Import picture")[0]
    d.focus(dialog)
    d.screenshot("import-dialog")
    # The height comes first, then the fit: one step down is cover; Enter is OK.
    d.key("Tab")
    d.key("Down")
    d.screenshot("cover-chosen")
    d.key("Return")
    d.wait_gone(dialog)
    # A cell of the logo with set and clear pixels over black, in its colour, as the view
    # shows it.
    row, column = next((r, c) for r in range(9) for c in range(17)
                       if expected[2 + 17 * r + c] < 16 and cell_pixels(expected, r, c, True)
                       and cell_pixels(expected, r, c, False))
    d.wait_pixels(logo_pixels(expected, {(row, column): expected[2 + 17 * row + column]}),
                  "imported logo")

    d.focus(d.main)
    d.key("alt+s")  # "&Save EPA"
    d.accept_file_dialog("Save As")  # the offered name: the picture's, with EPA
    saved = os.path.join(d.files, "sunset.EPA")
    deadline = time.monotonic() + WAIT
    while not os.path.exists(saved) or os.path.getsize(saved) != len(expected):
        check(time.monotonic() < deadline, "no %d-byte file %s: %s" %
              (len(expected), saved, os.listdir(d.files)))
        time.sleep(0.05)
    with open(saved, "rb") as f:
        written = f.read()
    differing = [i for i in range(len(expected)) if written[i] != expected[i]]
    check(not differing, "saved file differs from logowerk-cli's at offsets %s" % differing[:10])
    leave_by_exit(d, asks=False)


def find_picture(shot, window, picture, scale):
    """Where picture (rows of RGB tuples) shows in shot at scale, each pixel a block: the
    screen point of its top-left pixel, searched inside the window's geometry."""
    x0, y0, width, height = window
    rows, columns = len(picture), len(picture[0])
    # A few pixels spread over the picture, the first ones where it changes colour, so that
    # most candidate places fail at once.
    samples = [(x, y) for y in range(1, rows, 7) for x in range(1, columns, 5)
               if picture[y][x] != picture[y][x - 1]]
    samples += [(x, y) for y in range(0, rows, 11) for x in range(0, columns, 13)]
    check(samples, "the picture to look for is one colour")
    for top in range(y0, y0 + height - rows * scale + 1):
        for left in range(x0, x0 + width - columns * scale + 1):
            if all(shot.pixel(left + x * scale + scale // 2, top + y * scale + scale // 2)
                   == picture[y][x] for x, y in samples):
                return left, top
    raise Failure("the large view does not show the main view's picture at %dx" % scale)


def scenario_large_view_paint_save(d):
    bmp_path = os.path.join(d.files, "logo.bmp")
    bmp = make_bitmap(bmp_path, 126, TALL_DRAWS)
    d.start_x()
    d.start_app()
    epa = load_and_convert(d, bmp_path, bmp)

    # The main view's picture, which the large view must show four times as large.
    shot = d.grab()
    view = [[d.client_pixel(shot, (VIEW_ORIGIN[0] + x, VIEW_ORIGIN[1] + y)) for x in range(155)]
            for y in range(136)]
    d.focus(d.main)
    d.key("F3")  # Edit, "&Large view"
    large = d.wait_window("Large view \u2013 4x")[0]
    # No window manager places it: put it right of the main window's view and palette.
    d.x("xdotool", "windowmove", "--sync", str(large), "400", "0")
    d.screenshot("large-view")
    x0, y0, width, height = d.geometry(large)
    check(width >= 620 and height >= 544, "the large view is %dx%d" % (width, height))
    origin = find_picture(d.grab(), d.geometry(large), view, 4)

    def wait_large(cells, what):
        """Waits until the large view shows each cell's set pixel in its colour."""
        expected = {}
        for (r, c), colour in cells.items():
            on = cell_pixels(epa, r, c, True)
            point = large_point(*d.cell_point(r, c, *on[len(on) // 2]))
            expected[(point[0] - d.client[0], point[1] - d.client[1])] = colour
        d.wait_pixels(expected, what)

    def large_point(x, y):
        """The screen point of main view pixel (x, y) in the large view."""
        return (origin[0] + 4 * x + 2, origin[1] + 4 * y + 2)

    def move_large(x, y):
        d.x("xdotool", "mousemove", *(str(v) for v in large_point(x, y)))

    def click_large_swatch(colour, what, lowest=False):
        """Clicks the large view's swatch of this colour, the one place it shows; with lowest,
        the lowest of the places, as a background shares its colour with a foreground."""
        shot = d.grab()
        found = [(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)
                 if shot.pixel(x, y) == colour]
        check(found, "no %s swatch in the large view" % what)
        if lowest:
            bottom = max(y for _, y in found)
            found = [(x, y) for x, y in found if y > bottom - 16]
        d.x("xdotool", "mousemove", str(sum(p[0] for p in found) // len(found)),
            str(sum(p[1] for p in found) // len(found)))
        d.x("xdotool", "click", "1")

    # The large view paints with its own palette: the main window's stays at black.
    # A stroke of colour 12 over cells 3 to 5 of cell row 1, press to release.
    d.focus(large)
    click_large_swatch(LOGO_PALETTE[CLICK_COLOUR], "red foreground")
    move_large(*d.cell_point(1, 3, 3, 3))
    d.x("xdotool", "mousedown", "1")
    try:
        for column in (4, 5):
            move_large(*d.cell_point(1, column, 3, 3))
        wait_large({(1, 3): LOGO_PALETTE[CLICK_COLOUR], (1, 5): LOGO_PALETTE[CLICK_COLOUR]},
                   "cells painted in the large view")
    finally:
        d.x("xdotool", "mouseup", "1")

    # Yellow on blue, blinking: the whole byte 0x9E. Blink by its access key; the yellow
    # foreground and the blue background are the one swatch of their colour each.
    d.focus(large)
    click_large_swatch(LOGO_PALETTE[DRAG_COLOUR], "yellow foreground")
    d.key("alt+l")  # "B&link"
    # The background swatches show the view's palette, as the view paints with it.
    click_large_swatch(LOGO_PALETTE[1], "blue background", lowest=True)
    row, column = CLICK_CELL
    d.x("xdotool", "mousemove", *(str(v) for v in large_point(*d.cell_point(row, column, 3, 3))))
    d.x("xdotool", "click", "1")
    # Both views draw the whole byte as the board shows it in its visible phase: the set
    # pixels yellow, the clear ones in the blue background (both were black before).
    wait_large({CLICK_CELL: LOGO_PALETTE[DRAG_COLOUR]}, "the blinking cell")
    on = cell_pixels(epa, row, column, True)
    off = cell_pixels(epa, row, column, False)
    d.wait_pixels({d.view_point(*d.cell_point(row, column, *on[0])): LOGO_PALETTE[DRAG_COLOUR],
                   d.view_point(*d.cell_point(row, column, *off[0])): LOGO_PALETTE[1]},
                  "the blinking cell in the main view")
    d.screenshot("painted-in-large-view")

    d.focus(d.main)
    d.key("alt+s")  # "&Save EPA"
    d.accept_file_dialog("Save As")
    saved = default_epa_name(bmp_path)
    expected = bytearray(epa)
    for painted in (3, 4, 5):
        expected[2 + 17 + painted] = CLICK_COLOUR
    expected[2 + 17 * row + column] = 0x9E
    deadline = time.monotonic() + WAIT
    while not os.path.exists(saved) or os.path.getsize(saved) != len(expected):
        check(time.monotonic() < deadline, "no %d-byte file %s" % (len(expected), saved))
        time.sleep(0.05)
    with open(saved, "rb") as f:
        written = f.read()
    differing = [i for i in range(len(expected)) if written[i] != expected[i]]
    check(not differing, "saved file differs at offsets %s: %s" % (
        differing[:10], [written[i] for i in differing[:10]]))
    leave_by_exit(d, asks=False)
    # The large view went with the main window and left its zoom beside the four values.
    stored = settings(d)
    check(stored.get("ansicht_zoom") == "4", "large view zoom stored: %s" % stored)
    check(all(stored[k] == v for k, v in FIRST_RUN.items()), "the four values: %s" % stored)


def scenario_access_keys(d):
    """Each access key of the Edit and BIOS menus and of their entries, in both languages, does
    what its label says; the specified controls keep their keys (English Alt+E is Exit, German
    Alt+I Info); Escape and F3 close the large view; Ctrl+S and Ctrl+O open Save EPA's and
    Load EPA's dialogs."""
    bmp_path = os.path.join(d.files, "keys.bmp")
    bmp = make_bitmap(bmp_path, 126, TALL_DRAWS)
    d.start_x()
    d.start_app()
    # "&Messages" off by its key: no save question comes between a key and its dialog.
    d.focus(d.main)
    box = (px(7680), px(3840), px(1215), px(255))  # SaveCheck
    before = d.grab().crop(d, box)
    d.key("alt+m")
    d.wait_change(box, before, "the messages box")
    epa = load_and_convert(d, bmp_path, bmp)
    d.click(palette_button(CLICK_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[CLICK_COLOUR]}, "colour bar")
    d.click(d.view_point(*d.cell_point(*CLICK_CELL, 3, 3)))
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "painted cell")

    def menu_entry(menu_key, entry_key):
        """Opens a menu by its access key, then chooses an entry by its own."""
        def program_windows():
            # By class: a menu's window has no title to search by.
            result = d.x("xdotool", "search", "--onlyvisible", "--class", "logowerk",
                         check_rc=False)
            return {int(w) for w in result.stdout.split()}

        d.focus(d.main)
        shown = program_windows()
        d.key(menu_key)
        deadline = time.monotonic() + WAIT
        while not program_windows() - shown:
            check(time.monotonic() < deadline, "%s opened no menu" % menu_key)
            time.sleep(0.05)
        d.key(entry_key)

    def closes_by_key(title, key):
        """The window titled title appears; key, pressed in it, closes it."""
        window = d.wait_window(title)[0]
        d.focus(window)
        d.key(key)
        d.wait_gone(window)

    def message_box():
        """A message box of the program appears; Enter closes it."""
        window = d.wait_window("Logowerk", exclude=(d.main,))[0]
        d.focus(window)
        d.key("Return")
        d.wait_gone(window)

    languages = [
        # flag, Edit menu key and its entries' keys, the BIOS menu's, titles
        ("American", "alt+t", {"undo": "u", "redo": "r", "large": "l", "import": "i",
                               "paste": "p"},
         "alt+b", {"from": "l", "into": "p"},
         "Large view \u2013 4x", "Choose the picture to import", "Choose the BIOS image"),
        ("Deutsch", "alt+b", {"undo": "r", "redo": "w", "large": "g", "import": "i",
                              "paste": "e"},
         "alt+o", {"from": "l", "into": "i"},
         "Gro\u00dfe Ansicht \u2013 4x", "Bild zum Importieren w\u00e4hlen",
         "BIOS-Datei w\u00e4hlen"),
    ]
    for flag, edit, entries, bios, bios_entries, large, picture, image in languages:
        d.click(BUTTONS[flag])
        menu_entry(edit, entries["undo"])
        d.wait_pixels(logo_pixels(epa, {CLICK_CELL: 15}), "%s: undone by its key" % flag)
        menu_entry(edit, entries["redo"])
        d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "%s: redone" % flag)
        menu_entry(edit, entries["large"])
        closes_by_key(large, "Escape")
        d.focus(d.main)
        d.key("F3")
        closes_by_key(large, "F3")
        menu_entry(edit, entries["import"])
        closes_by_key(picture, "Escape")
        menu_entry(edit, entries["paste"])
        message_box()  # the clipboard holds no picture
        for entry in ("from", "into"):
            menu_entry(bios, bios_entries[entry])
            closes_by_key(image, "Escape")
        d.screenshot("keys-" + flag)
        # Nothing of it changed the logo.
        d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "%s: the logo kept" % flag)

    # German Alt+I is still Info's: the read-me window opens.
    d.focus(d.main)
    d.key("alt+i")
    closes_by_key("Info", "Return")
    # Ctrl+S and Ctrl+O are Save EPA and Load EPA.
    d.click(BUTTONS["American"])
    d.focus(d.main)
    d.key("ctrl+s")
    closes_by_key("Save As", "Escape")
    d.focus(d.main)
    d.key("ctrl+o")
    closes_by_key("Open", "Escape")
    # English Alt+E is still Exit's: with the messages off the program ends.
    d.focus(d.main)
    d.key("alt+e")
    check(d.wait_exit() == 0, "logowerk did not end cleanly (see logowerk.log)")


# ---------------------------------------------------------------------------------------------
# Work is never lost: four ways it was, each under a window manager.


def painted_logo(d):
    """Converts a tall bitmap and paints CLICK_CELL; returns the bitmap's path and the bytes a
    save must write."""
    bmp_path = os.path.join(d.files, "work.bmp")
    bmp = make_bitmap(bmp_path, 126, TALL_DRAWS)
    epa = load_and_convert(d, bmp_path, bmp)
    d.click(palette_button(CLICK_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[CLICK_COLOUR]}, "colour bar")
    d.click(d.view_point(*d.cell_point(*CLICK_CELL, 3, 3)))
    epa[2 + 17 * CLICK_CELL[0] + CLICK_CELL[1]] = CLICK_COLOUR
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "painted cell")
    return bmp_path, epa


def question_box(d):
    box = d.wait_window("Logowerk", exclude=(d.main,))[0]
    d.focus(box)
    return box


def answer(d, keys):
    """Answers the save question shown now with keys ("Escape", "alt+n", "Return")."""
    box = question_box(d)
    d.key(keys)
    d.wait_gone(box)


def wait_file(path, expected, what):
    """Waits until the file holds expected; it may be there before, with other bytes."""
    deadline = time.monotonic() + WAIT
    while True:
        if os.path.exists(path):
            with open(path, "rb") as f:
                if f.read() == bytes(expected):
                    return
        check(time.monotonic() < deadline, "%s does not hold the painted logo (%s)" % (path, what))
        time.sleep(0.05)


def save_as_offered(d, path, expected, what):
    """Save EPA by its access key, the offered name accepted; the file must hold expected."""
    d.focus(d.main)
    d.key("alt+s")  # "&Save EPA"
    d.accept_file_dialog("Save As")
    wait_file(path, expected, what)


def scenario_close_box_asks(d):
    """(a) The close box ended the program with the painted logo unsaved. Now it asks the
    question of Exit: Escape keeps the program and the logo, Yes saves and then it ends."""
    d.start_x()
    d.start_wm()
    d.start_app()
    bmp_path, epa = painted_logo(d)
    d.close_window(d.main)
    answer(d, "Escape")
    time.sleep(0.5)
    check(d.app.poll() is None, "the close box ended the program after Escape")
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "the logo after Escape")
    d.screenshot("kept-after-escape")
    d.close_window(d.main)
    answer(d, "Return")  # Yes, the default
    d.accept_file_dialog("Save As")
    wait_file(default_epa_name(bmp_path), epa, "saved at the close box")
    check(d.wait_exit() == 0, "logowerk did not end cleanly (see logowerk.log)")
    # The close box stores no settings: the first run's are still there.
    check(settings(d) == FIRST_RUN, "settings after the close box: %s" % settings(d))


def scenario_escape_at_exit(d):
    """(b) The question had Yes and No, and Escape answered No: Escape at Exit quit and
    dropped the work. Escape is Cancel now, and the program stays with the logo."""
    d.start_x()
    d.start_wm()
    d.start_app()
    bmp_path, epa = painted_logo(d)
    d.click(BUTTONS["Ende_Command"])
    answer(d, "Escape")
    time.sleep(0.5)
    check(d.app.poll() is None, "Exit ended the program after Escape")
    check(not os.path.exists(default_epa_name(bmp_path)), "Escape saved the logo")
    save_as_offered(d, default_epa_name(bmp_path), epa, "saved after Escape at Exit")
    leave_by_exit(d, asks=False)


def scenario_cancelled_open_keeps_logo(d):
    """(c) Paint, Load EPA, No, cancel the open dialog: the logo was gone and Undo off. The
    logo stays, Undo takes the paint back, Redo brings it again, and it can be saved."""
    d.start_x()
    d.start_wm()
    d.start_app()
    bmp_path, epa = painted_logo(d)
    d.click(BUTTONS["LadeEpa_Command"])
    answer(d, "alt+n")  # "&No"
    dialog = d.wait_window("Open")[0]
    d.focus(dialog)
    d.key("Escape")
    d.wait_gone(dialog)
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "the logo after the cancel")
    d.focus(d.main)
    d.key("ctrl+z")
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: 15}), "the paint undone")
    d.key("ctrl+shift+z")
    d.wait_pixels(logo_pixels(epa, {CLICK_CELL: CLICK_COLOUR}), "the paint redone")
    save_as_offered(d, default_epa_name(bmp_path), epa, "saved after the cancelled open")
    leave_by_exit(d, asks=False)


def scenario_no_then_other_dialogs_keep_logo_saveable(d):
    """(d) No, then a cancelled import dialog, or a bitmap loaded: the logo stayed on view
    but its name was gone and Save EPA off. It keeps both now, and saves under its name."""
    path, epa = painted_tall_epa(d, "kept.EPA")
    other_bmp = os.path.join(d.files, "next.bmp")
    make_bitmap(other_bmp, 126, ["rectangle 0,0 20,20"])
    d.start_x()
    d.start_wm()
    d.start_app()
    d.click(BUTTONS["LadeEpa_Command"])
    d.choose_file("Open", path)
    shown = {CLICK_CELL: CLICK_COLOUR, DRAG_CELL: DRAG_COLOUR}
    d.wait_pixels(logo_pixels(epa, shown), "opened logo")
    # Paint one more cell, so the logo differs from its file.
    row, column = (1, 4)
    d.click(palette_button(DRAG_COLOUR))
    d.wait_pixels({COLOUR_BAR: LOGO_PALETTE[DRAG_COLOUR]}, "colour bar")
    d.click(d.view_point(*d.cell_point(row, column, 3, 3)))
    painted = bytearray(epa)
    painted[2 + 17 * row + column] = DRAG_COLOUR
    shown[(row, column)] = DRAG_COLOUR
    d.wait_pixels(logo_pixels(painted, shown), "painted cell")

    # Import picture, No, then the open dialog cancelled.
    d.focus(d.main)
    d.key("ctrl+i")
    answer(d, "alt+n")
    dialog = d.wait_window("Choose the picture to import")[0]
    d.focus(dialog)
    d.key("Escape")
    d.wait_gone(dialog)
    # Load BMP, No, then a bitmap loaded.
    d.click(BUTTONS["LadeBmp_Command"])
    answer(d, "alt+n")
    d.choose_file("Open", other_bmp)
    d.wait_pixels({PREVIEW_ORIGIN: WHITE}, "bitmap preview")
    d.wait_pixels(logo_pixels(painted, shown), "the logo after both")
    d.screenshot("still-saveable")
    # Save EPA is on and offers the logo's own file.
    save_as_offered(d, path, painted, "saved under its own name")
    leave_by_exit(d, asks=False)


# ---------------------------------------------------------------------------------------------
# Drawing with the large view's tools under the real mouse.


def nearest_row(x0, y0, x1, y1, x):
    """The row nearest to the line's at column x, for a line longer across than down whose
    rounding has no tie (the tests' lines are chosen so)."""
    dx, dy = x1 - x0, y1 - y0
    twice = 2 * dy * (x - x0)
    check(twice % (2 * dx) != dx, "a tie at column %d" % x)
    return y0 + (twice + dx) // (2 * dx) if dy >= 0 else y0 - ((-twice) + dx) // (2 * dx)


def open_large_view(d, title):
    """F3 in the main window; the large view, moved to the screen's top-left, and its place."""
    d.focus(d.main)
    d.key("F3")
    large = d.wait_window(title)[0]
    # No window manager places it: at the top-left, over the main window, which is not needed.
    d.x("xdotool", "windowmove", "--sync", str(large), "0", "0")
    d.focus(large)
    return large


def drag(d, points):
    """The left button pressed at the first screen point, moved through the others, released."""
    d.x("xdotool", "mousemove", *(str(v) for v in points[0]))
    d.x("xdotool", "mousedown", "1")
    try:
        for point in points[1:]:
            d.x("xdotool", "mousemove", *(str(v) for v in point))
    finally:
        d.x("xdotool", "mouseup", "1")


def scenario_tools_logo(d):
    """On an opened EPA logo of clear pixels, the large view's line (key L) from edge to edge,
    its preview dragged elsewhere first, and a fill (key G) below it; Ctrl+S there is Save EPA,
    and the file holds exactly the line's pixels and those below it."""
    epa = bytearray([17, 9] + [15] * 153 + [0] * (153 * 14)) + EPA_TRAILER
    path = os.path.join(d.files, "draw.EPA")
    with open(path, "wb") as f:
        f.write(epa)
    d.start_x()
    d.start_app()
    d.click(BUTTONS["LadeEpa_Command"])
    d.choose_file("Open", path)
    d.wait_pixels(logo_pixels_clear(), "opened logo")
    shot = d.grab()
    view = [[d.client_pixel(shot, (VIEW_ORIGIN[0] + x, VIEW_ORIGIN[1] + y)) for x in range(155)]
            for y in range(136)]
    large = open_large_view(d, "Large view \u2013 4x")
    d.key("ctrl+minus")  # zoom 3, so that it fits the screen whole
    d.wait_window("Large view \u2013 3x")
    origin = find_picture(d.grab(), d.geometry(large), view, 3)

    def at(x, y):
        """The screen point in the middle of logo pixel (x, y), with the grid's gaps."""
        return (origin[0] + 3 * (x + x // 8 + 1) + 1, origin[1] + 3 * (y + y // 14 + 1) + 1)

    d.focus(large)
    d.key("l")
    drag(d, [at(0, 100), at(60, 5), at(135, 20)])
    d.key("g")
    d.x("xdotool", "mousemove", *(str(v) for v in at(5, 120)))
    d.x("xdotool", "click", "1")
    d.screenshot("drawn")

    expected = bytearray(epa)
    for x in range(136):
        line = nearest_row(0, 100, 135, 20, x)
        for y in range(line, 126):
            cell = 17 * (y // 14) + x // 8
            expected[155 + 14 * cell + y % 14] |= 0x80 >> (x % 8)
    d.focus(large)
    d.key("ctrl+s")  # the large view's Save: Save EPA for a logo
    d.accept_file_dialog("Save As")
    wait_file(path, expected, "the line and the fill")
    leave_by_exit(d, asks=False)


def logo_pixels_clear():
    """The opened all-clear logo: a pixel of a few cells black in the view."""
    return {(VIEW_ORIGIN[0] + x, VIEW_ORIGIN[1] + y): BLACK
            for x, y in (Desktop.cell_point(0, 0, 0, 0), Desktop.cell_point(8, 16, 7, 13))}


# The VGA colours as 6-bit levels, as a picture without another palette holds them.
VGA_LEVELS = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42),
              (42, 21, 0), (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63),
              (63, 21, 21), (63, 21, 63), (63, 63, 21), (63, 63, 63)]


def awbm16(width, height, pixels, levels):
    """An AWBM file of 16 colours: each row's four bit planes, then "RGB " and blue, green and
    red of each entry."""
    data = bytearray(b"AWBM" + struct.pack("<HH", width, height))
    stride = (width + 7) // 8
    for y in range(height):
        for plane in range(4):
            row = bytearray(stride)
            for x in range(width):
                if pixels[y * width + x] >> plane & 1:
                    row[x // 8] |= 0x80 >> (x % 8)
            data += row
    data += b"RGB "
    for red, green, blue in levels:
        data += bytes([blue, green, red])
    return bytes(data)


def to_8bit(level):
    return ((level & 63) * 255 + 31) // 63


def scenario_tools_awbm(d):
    """A 16-colour AWBM picture opened by Load EPA: in the large view a line across
    it with entry 15 and a fill below it with entry 4, chosen in the picture's palette; Ctrl+S
    writes it to its own file, which then holds exactly those pixels and the palette."""
    width, height = 40, 24
    # A frame of entry 1 around pixels of 0.
    pixels = [1 if x in (0, width - 1) or y in (0, height - 1) else 0
              for y in range(height) for x in range(width)]
    levels = list(VGA_LEVELS)
    levels[15] = (50, 10, 60)  # stored so, shown white by the board
    path = os.path.join(d.files, "pic.awbm")
    with open(path, "wb") as f:
        f.write(awbm16(width, height, pixels, levels))
    d.start_x()
    d.start_app()
    d.click(BUTTONS["LadeEpa_Command"])
    d.choose_file("Open", path)
    box = d.wait_window("Logowerk", exclude=(d.main,))[0]  # it is an AWBM picture
    d.focus(box)
    d.key("Return")
    d.wait_gone(box)
    large = open_large_view(d, "Large view \u2013 4x")
    picture = [[tuple(to_8bit(v) for v in levels[pixels[y * width + x]]) for x in range(width)]
               for y in range(height)]
    geometry = d.geometry(large)
    origin = find_picture(d.grab(), geometry, picture, 4)

    def at(x, y):
        return (origin[0] + 4 * x + 2, origin[1] + 4 * y + 2)

    d.focus(large)
    d.key("l")  # with entry 15, chosen at first
    drag(d, [at(1, 20), at(20, 2), at(38, 3)])
    # Entry 4 in the palette beside the picture: the one place of its colour in the window.
    red = tuple(to_8bit(v) for v in levels[4])
    shot = d.grab()
    x0, y0, w, h = geometry
    found = [(x, y) for y in range(y0, y0 + h) for x in range(x0, min(x0 + w, shot.width))
             if shot.pixel(x, y) == red]
    check(found, "no swatch of entry 4 in the large view")
    d.x("xdotool", "mousemove", str(sum(p[0] for p in found) // len(found)),
        str(sum(p[1] for p in found) // len(found)))
    d.x("xdotool", "click", "1")
    d.key("g")
    d.x("xdotool", "mousemove", *(str(v) for v in at(37, 21)))
    d.x("xdotool", "click", "1")
    d.screenshot("drawn")

    drawn = list(pixels)
    for x in range(1, 39):
        line = nearest_row(1, 20, 38, 3, x)
        drawn[line * width + x] = 15
        for y in range(line + 1, height - 1):
            drawn[y * width + x] = 4
    expected = awbm16(width, height, drawn, levels)
    d.focus(large)
    d.key("ctrl+s")  # to its own file, no dialog
    wait_file(path, expected, "the line and the fill")
    check(sorted(os.listdir(d.files)) == ["pic.awbm"], "files: %s" % os.listdir(d.files))
    leave_by_exit(d, asks=False)


SCENARIOS = {
    "convert_paint_save": scenario_convert_paint_save,
    "large_view_paint_save": scenario_large_view_paint_save,
    "open_with_backup": scenario_open_with_backup,
    "wrong_size": scenario_wrong_size,
    "exit_question": scenario_exit_question,
    "command_line": scenario_command_line,
    "undo_redo": scenario_undo_redo,
    "import_picture": scenario_import_picture,
    "access_keys": scenario_access_keys,
    "close_box_asks": scenario_close_box_asks,
    "escape_at_exit": scenario_escape_at_exit,
    "cancelled_open_keeps_logo": scenario_cancelled_open_keeps_logo,
    "no_then_other_dialogs_keep_logo_saveable": scenario_no_then_other_dialogs_keep_logo_saveable,
    "tools_logo": scenario_tools_logo,
    "tools_awbm": scenario_tools_awbm,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--app", required=True)
    parser.add_argument("--reference-box", required=True)
    parser.add_argument("--shots", required=True)
    parser.add_argument("--cli", help="logowerk-cli, for the scenarios that compare with it")
    args = parser.parse_args()
    if args.cli is not None:
        args.cli = os.path.abspath(args.cli)
    args.app = os.path.abspath(args.app)
    args.reference_box = os.path.abspath(args.reference_box)
    args.shots = os.path.abspath(args.shots)
    for tool in ("Xvfb", "xdotool", "import", "convert", "timeout", "openbox"):
        if shutil.which(tool) is None:
            print("missing tool: %s (scripts/install-deps.sh installs it)" % tool)
            return 1
    d = Desktop(args, args.scenario)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    passed = False
    try:
        SCENARIOS[args.scenario](d)
        passed = True
    except Failure as failure:
        print("FAILED: %s" % failure)
        try:
            d.screenshot("at-failure")
        except Exception:
            pass
    finally:
        d.close()
    if d.app is not None:
        d.app_log.close()
        with open(os.path.join(d.shots, "logowerk.log")) as log:
            text = log.read()
        if text.strip():
            print("logowerk output:\n" + text)
        if re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error:", text):
            print("FAILED: sanitizer report in the program's output")
            passed = False
    print("passed" if passed else "see the screenshots in " + d.shots)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
