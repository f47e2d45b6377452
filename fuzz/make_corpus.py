#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into fuzz/corpus/<target>/.

The seeds are made here from the file layouts alone: a tall and a short logo, a tall and a
short bitmap, AWBM pictures of both depths, sizes one byte off, a few command lines and a few small pictures,
and the largest renders. Run it again after changing a layout; the output is the same on every run.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

TRAILER_SIZE = 70


def pattern(count, seed):
    return bytes((i * 31 + seed) & 0xFF for i in range(count))


def epa(rows, seed):
    """A logo of 17 x rows cells: header, attributes 0..15 in turn, glyphs, a trailer."""
    cells = 17 * rows
    head = bytes([17, rows]) + bytes(i % 16 for i in range(cells))
    glyphs = pattern(cells * 14, seed)
    trailer = pattern(TRAILER_SIZE, seed + 1)
    return head + glyphs + trailer


def bmp(height, seed, negative_flag=False):
    """A 136 x height 1-bit bitmap in the fixed format, rows of 17 bytes and 3 of padding."""
    data_size = 20 * height
    header = b"BM" + struct.pack("<IIIIiiHHIIiiII", 62 + data_size, 0, 62, 40, 136, height, 1, 1,
                                 0, data_size, 2834, 2834, 2, 2)
    header += bytes([0, 0, 0, 0, 255, 255, 255, 255])
    rows = b"".join(pattern(17, seed + m) + b"\0\0\0" for m in range(height))
    data = header + rows
    if negative_flag:  # the bitmap target reads the last byte's top bit as the negative option
        data = data[:-1] + b"\x80"
    return data


def png(width, height, pixels):
    """An 8-bit RGB PNG; pixels is a function (x, y) -> (r, g, b)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + b"".join(bytes(pixels(x, y)) for x in range(width))
                   for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                              0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def awbm(width, height, depth, palette, seed):
    """An AWBM picture: 16 colours as four bit planes per row, or 256 as one byte a pixel."""
    head = b"AWBM" + struct.pack("<HH", width, height)
    if depth == 16:
        pixels = pattern(height * 4 * ((width + 7) // 8), seed)
        entries = 16
    else:
        pixels = pattern(width * height, seed)
        entries = 256
    tail = b"RGB " + bytes((i * 7 + seed) % 64 for i in range(3 * entries)) if palette else b""
    return head + pixels + tail


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main():
    tall, short = epa(9, 1), epa(6, 2)
    assert len(tall) == 2367 and len(short) == 1602
    for name, data in [("tall.epa", tall), ("short.epa", short), ("tall-plus-one", tall + b"\0"),
                       ("short-less-one", short[:-1]), ("empty", b"")]:
        write("epa_open_fuzz", name, data)
    # The board reads the layout from the header bytes: seeds whose header and size disagree.
    wide = bytearray(tall)
    wide[0], wide[1] = 20, 24
    rows6 = bytearray(tall)
    rows6[1] = 6
    # The last byte picks the board's generation: 0 4.51PG, 1 6.0, 2 6.00PG.
    for name, data in [("tall.epa", tall), ("short.epa", short), ("tall-rows-6", bytes(rows6)),
                       ("screen-wide", bytes(wide)), ("header-only", tall[:2]),
                       ("tall-6.00PG", tall + b"\2"), ("screen-wide-6.00PG", bytes(wide) + b"\2")]:
        write("board_screen_fuzz", name, data)

    # The render target reads its last three bytes as the drawing (0 and 1 the logo view without
    # and with the grid, 2 the text screen, 3 an AWBM picture alone, 4 in the logo slot, 5 as the
    # full-screen picture, 6 and 7 a picture of any colours), --scale less one (bit 7 for a
    # scale above 3) and the board's generation; the front is the logo, or the picture's size
    # (two bytes each side, less one), its flags (bit 0 256 colours, bit 1 a palette, bit 7 sides
    # above 256) and then its palette and pixels, repeated to fill it. The largest pictures at
    # --scale 16 are among the seeds, so that a render that costs too much time shows at once.
    def picture(width, height, flags, seed, length=97):
        large = 0x80 if width > 256 or height > 256 else 0
        return struct.pack("<HHB", width - 1, height - 1, flags | large) + pattern(length, seed)

    def render_tail(generation, scale, kind):
        return bytes([generation, (scale - 1) | (0x80 if scale > 3 else 0), kind])

    for name, data in [
            ("logo-grid-16", tall + render_tail(0, 16, 1)),
            ("short-view-3", short + render_tail(0, 3, 0)),
            ("post-6.00PG-16", tall + render_tail(2, 16, 2)),
            ("awbm-1024-256-colours-16", picture(1024, 1024, 1, 3) + render_tail(0, 16, 3)),
            ("awbm-1024-16-colours-16", picture(1024, 1024, 2, 4) + render_tail(0, 16, 3)),
            ("logo-slot-1024-16", picture(1024, 1024, 2, 5) + render_tail(1, 16, 4)),
            ("full-screen-640x480-16", picture(640, 480, 2, 6) + render_tail(0, 16, 5)),
            ("full-screen-tiled-7x5", picture(7, 5, 0, 7) + render_tail(0, 2, 5)),
            # More colours than a palette holds: more bytes than 256 colours take.
            ("colours-1024-16", picture(1024, 1024, 0, 8, 1000) + render_tail(0, 16, 6)),
            ("colours-odd-1", picture(13, 3, 0, 9, 1000) + render_tail(0, 1, 7))]:
        write("render_fuzz", name, data)

    tall_bmp, short_bmp = bmp(126, 3), bmp(84, 4)
    assert len(tall_bmp) == 2582 and len(short_bmp) == 1742
    for name, data in [("tall.bmp", tall_bmp), ("short.bmp", short_bmp),
                       ("tall-negative.bmp", bmp(126, 5, True)),
                       ("tall-plus-one", tall_bmp + b"\0"), ("header-only", tall_bmp[:62])]:
        write("bitmap_load_fuzz", name, data)

    logo16 = awbm(136, 84, 16, True, 6)
    assert len(logo16) == 5772
    for name, data in [("logo-16.awbm", logo16), ("odd-16-vga.awbm", awbm(13, 5, 16, False, 7)),
                       ("four-wide-16.awbm", awbm(4, 3, 16, True, 8)),
                       ("small-256.awbm", awbm(9, 7, 256, True, 9)),
                       ("logo-plus-two", logo16 + b"\0\1"), ("palette-cut", logo16[:-1]),
                       ("header-only", logo16[:8])]:
        write("awbm_read_fuzz", name, data)

    # The tools target reads from the end, so the seeds are written back to front: the document's
    # kind (0 tall, 1 short logo, 2 and 3 an AWBM picture of 16 or 256 colours, then its width
    # and height less one and, for 16, whether it has a palette), then steps: 0 a tool, 1 a press, 2 a move (each coordinate a byte of its kind,
    # 0xFF for the next eight as a double, and two of a whole pixel), 3 the release, 4 the board
    # drawing, 5 the grid, 6 a palette entry, 7 the entry selected, 8 undo, 9 redo.
    def at(value, quarter=2):
        return bytes([quarter, value >> 8, (value & 0xFF)])

    def press(x, y, button=0):
        return b"\1" + at(x + 20) + at(y + 20) + bytes([button])

    def move(x, y):
        return b"\2" + at(x + 20) + at(y + 20) + b"\1"

    far = b"\2\xff" + struct.pack(">d", -1e300) + at(30) + b"\1"
    strokes = b"".join([
        b"\0\1", press(3, 3), move(40, 20), move(90, 60), b"\3",   # a pencil stroke
        b"\0\2", press(5, 50), move(120, 5), far, b"\3",            # a line, off the picture
        b"\0\3", press(10, 10), move(60, 80), b"\3",                # a rectangle
        b"\0\4", press(70, 70, 1), b"\3", b"\x08\x09",            # a fill, undone and redone
        b"\4\1", b"\0\1", press(490, 20), move(500, 30), b"\3",   # on the board's screen
        b"\5\1", b"\0\5", press(20, 20), b"\3", b"\x08"])
    for name, head in [("tall-strokes", b"\0"), ("short-strokes", b"\1"),
                       ("awbm-16-strokes", b"\2\x4f\x1d\0"), ("awbm-256-strokes", b"\3\x09\x4f")]:
        palette = b"\6\x0b\x3f\x00\x50\7\3" if head[0] >= 2 else b""
        write("tools_fuzz", name, (head + palette + strokes)[::-1])

    # Bytes to pack: logos, runs, a repeat from far back in the window, bytes of no pattern.
    far_repeat = pattern(4100, 10)
    for name, data in [("short.epa", short), ("tall.epa", tall), ("zeros", bytes(600)),
                       ("far-repeat", far_repeat + far_repeat), ("one-byte", b"A"),
                       ("no-pattern", bytes((i * i * 7 + (i >> 3)) & 0xFF for i in range(700)))]:
        write("lh5_pack_fuzz", name, data)

    # Arguments are separated by NUL bytes.
    command_lines = {
        "bmp2epa": ["bmp2epa", "--negative", "in.bmp", "out.epa"],
        "epa2bmp": ["epa2bmp", "in.epa", "out.bmp"],
        "render": ["render", "--grid", "--scale=4", "--gap", "102030", "in.epa", "out.png"],
        "render-post-bios": ["render", "--post", "--bios", "6.00PG", "--scale", "16",
                             "--output-dir", "out", "a.bin", "b.epa"],
        "info": ["info", "--", "-in.epa"],
        "import": ["import", "--short", "--fit", "cover", "--threshold", "100", "--invert",
                   "pic.png", "out.epa"],
        "import-dither": ["import", "--dither", "--mono", "pic.jpg", "OUT.EPA"],
        "extract": ["extract", "--list", "bios.bin"],
        "extract-json": ["extract", "--json", "bios.bin", "--list"],
        "info-json": ["info", "--json", "bios.bin"],
        "thumbnail": ["thumbnail", "--size", "256", "/home/user/logo.epa", "/tmp/thumb.png"],
        "extract-slot": ["extract", "--slot=full-screen", "bios.bin", "full.awbm"],
        "insert-slot": ["insert", "--force", "--slot", "logo", "bios.bin", "pic.awbm", "new.bin"],
        "insert-picture": ["insert", "--dither", "--exact", "--size", "136x126", "bios.bin",
                           "photo.jpg", "new.bin"],
        "help": ["render", "--help"],
        "version": ["--version"],
        "bad": ["import", "--threshold", "256", "a", "b.txt"],
    }
    for name, arguments in command_lines.items():
        write("cli_arguments_fuzz", name, b"\0".join(a.encode() for a in arguments))

    # The import target reads its first byte as the options, the rest as the picture.
    gradient = png(40, 30, lambda x, y: (x * 6, y * 8, (x * y) & 0xFF))
    stripes = png(136, 126, lambda x, y: (255, 255, 255) if (x // 8 + y // 14) % 2 else (0, 0, 0))
    tiny = png(1, 1, lambda x, y: (200, 10, 10))
    # The structures whose end is checked: a GIF of 3-bit codes (a clear code before every two
    # pixels), cut short; an icon of two 32-bit images, the second cut; the markers of a
    # progressive JPEG that repeats one scan, without real coded data.
    gif_codes = []
    for i in range(16 * 16):
        if i % 2 == 0:
            gif_codes.append(4)
        gif_codes.append(((i % 16) ^ (i // 16)) & 3)
    gif_codes.append(5)
    bits = count = 0
    lzw = bytearray()
    for code in gif_codes:
        bits |= code << count
        count += 3
        while count >= 8:
            lzw.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        lzw.append(bits)
    gif = (b"GIF89a" + struct.pack("<HHBBB", 16, 16, 0x81, 0, 0) +
           bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255]) +
           b"\x2c" + struct.pack("<HHHHB", 0, 0, 16, 16, 0) + b"\x02" +
           bytes([len(lzw)]) + bytes(lzw) + b"\x00\x3b")

    def dib(side, seed):
        header = struct.pack("<IiiHHIIiiII", 40, side, 2 * side, 1, 32, 0, 0, 0, 0, 0, 0)
        return header + pattern(side * side * 4, seed) + bytes(((side + 31) // 32 * 4) * side)
    first, second = dib(8, 3), dib(16, 4)
    icon = (struct.pack("<HHH", 0, 1, 2) +
            struct.pack("<BBBBHHII", 8, 8, 0, 0, 1, 32, len(first), 6 + 32) +
            struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(second), 6 + 32 + len(first)) +
            first + second)
    sof2 = b"\xff\xc2" + struct.pack(">HBHHB", 17, 8, 64, 64, 3) + bytes(
        [1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1])
    scan = b"\xff\xda" + struct.pack(">HB", 8, 1) + bytes([1, 0, 1, 63, 0x10]) + b"\x12\x34"
    jpeg = b"\xff\xd8" + sof2 + scan * 20 + b"\xff\xd9"
    for name, options, data in [("gradient.png", 0x00, gradient), ("stripes.png", 0x15, stripes),
                                ("tiny.png", 0x2A, tiny), ("bitmap", 0x03, tall_bmp),
                                ("garbage", 0x01, pattern(300, 9)),
                                ("cut.gif", 0x00, gif[:len(gif) * 2 // 3]),
                                ("icon.ico", 0x02, icon[:len(icon) - 100]),
                                ("scans.jpg", 0x04, jpeg)]:
        write("import_fuzz", name, bytes([options]) + data)

    # The BIOS insert target builds an image from its first bytes: the layout flags (bit 0
    # 256 KiB, bit 1 the block at 0x3A000, bit 2 a logo module, bit 3 tall, bit 4 the extra sum,
    # bit 5 one chain across 0x20000, bit 6 the block 0x400 into its 4 KiB, bit 7 the 128 KiB
    # 6.00PG chain), the system BIOS's length and seed, the other modules, the logo's place, the
    # code's start; then the new logo's height and seed; then damage as offset and byte.
    images = {
        "small-with-logo": [0x04, 30, 1, 2, 50, 3, 60, 4, 1, 7, 0, 1, 5],
        "small-without-logo": [0x00, 90, 2, 1, 20, 9, 0, 0, 3],
        "large-extra-sum": [0x1D, 60, 3, 3, 10, 1, 20, 2, 30, 3, 2, 11, 5, 0, 6],
        "large-6.0-block": [0x07, 80, 4, 2, 40, 5, 40, 6, 0, 8, 9, 1, 2],
        "damaged-separator": [0x04, 30, 1, 1, 50, 3, 0, 4, 0, 2, 0x04, 0xD8, 0x01],
        "one-chain": [0x75, 20, 5, 2, 40, 1, 60, 2, 1, 9, 1, 4],
        "small-6.00PG": [0xC4, 40, 6, 2, 30, 7, 50, 8, 1, 3, 0, 5],
        "two-chains-block-off-boundary": [0x45, 9, 2, 1, 80, 3, 0, 12, 1, 6],
        # chain B's system BIOS runs past 0x37FFE, whose sum holds: refused, never written
        "sum-byte-in-chain-b": [0x17, 255, 4, 1, 30, 5, 0, 2, 1, 8],
    }
    for name, data in images.items():
        write("bios_insert_fuzz", name, bytes(data))

    # The scan target repeats a template (or a packed picture module it makes itself) before the
    # rest of its input: the shapes that cost a module scan the most.
    def lha_header(packed, unpacked, module_type, crc, next_size, name=b"X"):
        """A level-1 -lh5- header: its base bytes, ending with the next extended header's size."""
        body = (b"-lh5-" + struct.pack("<III", packed, unpacked, module_type) + bytes([0x20, 1]) +
                bytes([len(name)]) + name + struct.pack("<H", crc) + b" " +
                struct.pack("<H", next_size))
        return bytes([len(body), sum(body) & 0xFF]) + body

    # One chain of 40-byte extended headers, each holding a header whose own list joins it.
    block = bytearray(b"\x01" + lha_header(100000, 1602, 0x40020000, 0, 11) + b"\x55" * 40)[:40]
    block[38:40] = struct.pack("<H", 40)
    # Damaged headers in a row, each claiming data far past the next ones, over one stream.
    damaged = lha_header(60000, 70000, 0x40070000, 0x1234, 0)
    scans = {
        "extended-header-chain": struct.pack("<BHH", 0, 4000, len(block)) + bytes(block),
        "damaged-headers-one-stream": struct.pack("<BHH", 0, 2500, len(damaged)) + damaged +
                                      pattern(4000, 11),
        # sizes by index: widths 1, 8, 136, 640, 1024; heights 1, 84, 126, 464, 480, 1024
        "large-awbm-copies": struct.pack("<BHHHBB", 4 | 8, 1500, 4, 5, 1, 1),
        "awbm-copies-alike": struct.pack("<BHHHBB", 4, 4000, 3, 4, 0, 1),
        "copies-in-256-kib": struct.pack("<BHHHBB", 2 | 4, 300, 2, 1, 0, 0),
    }
    for name, data in scans.items():
        write("bios_scan_fuzz", name, data)


if __name__ == "__main__":
    main()
