#!/usr/bin/env python3
"""Prints what a Windows shell link (.lnk) holds: target=, workdir=, arguments= (one per line).

The format is Microsoft's [MS-SHLLINK]: a 76-byte header with the link's flags, an optional item ID
list, an optional LinkInfo with the target's local path, then counted strings in a fixed order.
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def c_string(data, at, wide):
    if wide:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("mbcs" if sys.platform == "win32" else "latin-1")


def read(path):
    data = open(path, "rb").read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, header = struct.unpack_from("<II", data, at)
        base, suffix = struct.unpack_from("<I", data, at + 16)[0], struct.unpack_from("<I", data, at + 24)[0]
        if header >= 0x24:
            base_w, suffix_w = struct.unpack_from("<II", data, at + 28)
            target = c_string(data, at + base_w, True) + (c_string(data, at + suffix_w, True) if suffix_w else "")
        elif base:
            target = c_string(data, at + base, False) + (c_string(data, at + suffix, False) if suffix else "")
        at += size
    strings = {}
    wide = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative"), (HAS_WORKING_DIR, "workdir"),
                       (HAS_ARGUMENTS, "arguments"), (HAS_ICON_LOCATION, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if wide else 1
            raw = data[at + 2:at + 2 + count * width]
            strings[name] = raw.decode("utf-16-le" if wide else "latin-1")
            at += 2 + count * width
    return target, strings


if __name__ == "__main__":
    target, strings = read(sys.argv[1])
    print("target=" + target)
    print("workdir=" + strings.get("workdir", ""))
    print("arguments=" + strings.get("arguments", ""))
    print("relative=" + strings.get("relative", ""))
