#!/usr/bin/env python3
"""Writes the small picture fixtures of the drawing tests, byte by byte (no imaging library).

Run from anywhere: python3 make_pictures.py  (writes next to this script). The files are
committed; rerun only to change them. Colours are chosen so that tests can recognise rows.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# --- PNG: 2x2 RGBA, top row red (opaque) and green (alpha 128), bottom row blue (opaque) and
# white (alpha 0).
def png_chunk(kind, body):
    crc = zlib.crc32(kind + body) & 0xFFFFFFFF
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def make_png():
    rows = [bytes([255, 0, 0, 255, 0, 255, 0, 128]), bytes([0, 0, 255, 255, 255, 255, 255, 0])]
    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"IDAT", zlib.compress(raw))
            + png_chunk(b"IEND", b""))


# --- PNG: one row 20000 RGBA pixels wide (transparent black): wider than a texture may be.
def make_wide_png():
    raw = b"\x00" + bytes(20000 * 4)
    ihdr = struct.pack(">IIBBBBB", 20000, 1, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr)
            + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


# --- GIF: 3x2, palette black, red, green, blue; top row red green blue, bottom row blue blue red.
def make_gif():
    palette = bytes([0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255])
    pixels = [1, 2, 3, 3, 3, 1]
    # LZW with minimum code size 2: a clear code before every literal keeps codes 3 bits wide.
    codes = []
    for p in pixels:
        codes += [4, p]
    codes.append(5)
    bits, nbits, out = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 3
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    data = b"GIF89a" + struct.pack("<HHBBB", 3, 2, 0xF1, 0, 0) + palette
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, 3, 2, 0) + b"\x02"
    data += bytes([len(out)]) + bytes(out) + b"\x00" + b"\x3b"
    return data


# --- JPEG: baseline 16x8 of one colour (YCbCr 4:4:4, all-ones quantisation, DC-only blocks).
def jpeg_segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body


def make_jpeg(colour):
    r, g, b = colour
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = -0.168736 * r - 0.331264 * g + 0.5 * b + 128
    cr = 0.5 * r - 0.418688 * g - 0.081312 * b + 128
    dcs = [round(8 * (v - 128)) for v in (y, cb, cr)]
    out = b"\xff\xd8"
    out += jpeg_segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += jpeg_segment(0xDB, b"\x00" + bytes([1] * 64))
    out += jpeg_segment(0xC0, struct.pack(">BHHB", 8, 8, 16, 3) + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]))
    dc = b"\x00" + bytes([0, 0, 0, 12] + [0] * 12) + bytes(range(12))
    ac = b"\x10" + bytes([1] + [0] * 15) + b"\x00"
    out += jpeg_segment(0xC4, dc + ac)
    out += jpeg_segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]))
    bitstr = ""
    pred = [0, 0, 0]
    for _mcu in range(2):
        for c in range(3):
            d = dcs[c] - pred[c]
            pred[c] = dcs[c]
            s = abs(d).bit_length()
            bitstr += format(s, "04b")
            if s:
                v = d if d >= 0 else d + (1 << s) - 1
                bitstr += format(v, "0%db" % s)
            bitstr += "0"  # end of block
    bitstr += "1" * (-len(bitstr) % 8)
    ent = bytearray()
    for i in range(0, len(bitstr), 8):
        byte = int(bitstr[i:i + 8], 2)
        ent.append(byte)
        if byte == 0xFF:
            ent.append(0)
    return out + bytes(ent) + b"\xff\xd9"


def make_progressive_header():
    # Only the headers a size probe reads: SOI, APP0, a comment, SOF2 640x480, EOI.
    out = b"\xff\xd8" + jpeg_segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += jpeg_segment(0xFE, b"probe me")
    out += b"\xff\xff"  # fill bytes before the next marker
    out += jpeg_segment(0xC2, struct.pack(">BHHB", 8, 480, 640, 1) + bytes([1, 0x11, 0]))
    return out + b"\xff\xd9"


def make_scan_first():
    out = b"\xff\xd8" + jpeg_segment(0xDB, b"\x00" + bytes([1] * 64))
    out += jpeg_segment(0xDA, bytes([1, 1, 0, 0, 63, 0]))
    out += jpeg_segment(0xC0, struct.pack(">BHHB", 8, 8, 8, 1) + bytes([1, 0x11, 0]))
    return out + b"\xff\xd9"


# --- BMP: 3x2 24-bit with an info header (top row red green blue, bottom row white black red),
# and a 5x4 one with the old 12-byte core header.
def make_bmp():
    top = [(255, 0, 0), (0, 255, 0), (0, 0, 255)]
    bottom = [(255, 255, 255), (0, 0, 0), (255, 0, 0)]
    def row(px):
        data = b"".join(bytes([b, g, r]) for r, g, b in px)
        return data + b"\x00" * (-len(data) % 4)
    pixels = row(bottom) + row(top)  # rows bottom-up
    info = struct.pack("<IiiHHIIiiII", 40, 3, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + 40 + len(pixels), 0, 0, 54)
    return head + info + pixels


def make_core_bmp():
    row = bytes([0, 0, 255] * 5) + b"\x00"
    pixels = row * 4
    info = struct.pack("<IHHHH", 12, 5, 4, 1, 24)
    head = b"BM" + struct.pack("<IHHI", 14 + 12 + len(pixels), 0, 0, 26)
    return head + info + pixels


# --- TGA
def tga_header(kind, w, h, bits, descriptor, id_length=0):
    return bytes([id_length, 0, kind]) + bytes(9) + struct.pack("<HHBB", w, h, bits, descriptor)


def make_tgas():
    # RLE 2x2 24-bit: a run of 2 (0x81) of red, then a raw packet of 2 (0x01): green, blue.
    write("rle_2x2.tga", tga_header(10, 2, 2, 24, 0, 3) + b"abc"
          + bytes([0x81, 0, 0, 255, 0x01, 0, 255, 0, 255, 0, 0]))
    # Uncompressed 2x2 32-bit stored top row first.
    write("top_first_2x2.tga", tga_header(2, 2, 2, 32, 0x20)
          + bytes([0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 128, 255, 255, 255, 0]))
    write("colour_mapped.tga", tga_header(1, 2, 2, 8, 0) + bytes(4))
    write("truncated.tga", tga_header(2, 2, 2, 24, 0) + bytes(5))
    write("oversized.tga", tga_header(2, 65535, 65535, 32, 0) + bytes(4))
    write("header_only.tga", tga_header(2, 2, 2, 24, 0)[:10])


write("alpha_2x2.png", make_png())
write("palette_3x2.gif", make_gif())
write("colour_16x8.jpg", make_jpeg((200, 60, 30)))
write("progressive_640x480.jpg", make_progressive_header())
write("scan_first.jpg", make_scan_first())
write("rgb_3x2.bmp", make_bmp())
write("core_5x4.bmp", make_core_bmp())
write("wide_20000x1.png", make_wide_png())
write("not_a_picture.png", b"\x89PNX\r\n\x1a\n" + bytes(40))
make_tgas()
