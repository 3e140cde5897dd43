#!/usr/bin/env python3
"""Prints the manifest a Windows program carries (its RT_MANIFEST resource),
which tells Windows what rights to ask for before the program starts.

    usage: pe_manifest.py PROGRAM.exe

Status 1, with a line on the standard error, when the file is no Windows
program or has no manifest.
"""

import struct
import sys

RT_MANIFEST = 24
RESOURCE_DIRECTORY = 2


def resource_section(data):
    """The resource directory's file offset, and a function turning the
    image's addresses (RVAs) into file offsets."""
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    if data[:2] != b"MZ" or data[pe_offset : pe_offset + 4] != b"PE\0\0":
        raise ValueError("not a Windows program")
    coff = pe_offset + 4
    sections, optional_size = struct.unpack_from("<H12xH", data, coff + 2)
    optional = coff + 20
    (magic,) = struct.unpack_from("<H", data, optional)
    directories = optional + (112 if magic == 0x20B else 96)
    (resources_rva,) = struct.unpack_from("<I", data, directories + 8 * RESOURCE_DIRECTORY)
    table = optional + optional_size
    spans = []
    for index in range(sections):
        size, address, raw_size, raw_offset = struct.unpack_from("<IIII", data, table + 40 * index + 8)
        spans.append((address, max(size, raw_size), raw_offset))

    def file_offset(rva):
        for address, size, raw_offset in spans:
            if address <= rva < address + size:
                return rva - address + raw_offset
        raise ValueError(f"address {rva:#x} lies in no section")

    if resources_rva == 0:
        raise ValueError("no resources")
    return file_offset(resources_rva), file_offset


def entries(data, root, directory):
    """The (id, offset from the root, is a directory) of a resource directory."""
    named, ids = struct.unpack_from("<HH", data, root + directory + 12)
    for index in range(named + ids):
        name, target = struct.unpack_from("<II", data, root + directory + 16 + 8 * index)
        yield name, target & 0x7FFFFFFF, bool(target & 0x80000000)


def manifests(data):
    root, file_offset = resource_section(data)
    for type_id, types, _ in entries(data, root, 0):
        if type_id != RT_MANIFEST:
            continue
        for _, names, _ in entries(data, root, types):
            for _, leaf, is_directory in entries(data, root, names):
                if not is_directory:
                    rva, size = struct.unpack_from("<II", data, root + leaf)
                    start = file_offset(rva)
                    yield data[start : start + size].decode("utf-8")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as program:
        data = program.read()
    try:
        found = list(manifests(data))
    except (ValueError, struct.error) as fault:
        print(f"pe_manifest: {sys.argv[1]}: {fault}", file=sys.stderr)
        return 1
    if not found:
        print(f"pe_manifest: {sys.argv[1]}: no manifest", file=sys.stderr)
        return 1
    print("\n".join(found))
    return 0


if __name__ == "__main__":
    sys.exit(main())
