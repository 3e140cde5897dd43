#!/usr/bin/python3
"""Prints a program's accessibility tree as a screen reader reads it over the
accessibility bus (AT-SPI), one object a line, children indented by two
blanks:

    <role> "<name>"[ description="..."][ text="..."][ focused]

The role is its AT-SPI constant in words ("push button" for ROLE_PUSH_BUTTON),
the same whichever release of the library reads it. Names, descriptions and
texts are JSON strings (quotes, backslashes and line breaks escaped), so a
test can compare a whole line. `text` is given for objects that show a text
of their own other than their name (fields, message texts); `focused` marks
the object with the keyboard focus.

    usage: atspi_tree.py --pid PID [--wait-for REGEX]... [--wait-for-text TEXT]...
                         [--timeout SECONDS]

With --wait-for the tree is read again every 100 ms until every REGEX matches
one of its lines (or the time runs out: exit code 1, the last tree printed);
--wait-for-text does the same for a fixed text within a line.
Exit code 2 when the program never shows up on the bus.

Needs the accessibility bus (tests/e2e/with_atspi.sh) and Debian's
python3-pyatspi: hence Debian's own Python, not whichever python3 is first on
the PATH.
"""

import argparse
import json
import re
import sys
import time

import pyatspi

# A program with a dozen controls; anything deeper is a loop in the tree.
MAX_DEPTH = 12


def quoted(text):
    return json.dumps(text, ensure_ascii=False)


def own_text(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def role_name(accessible):
    """The role as pyatspi's constant for its number names it: 43, which is
    ROLE_PUSH_BUTTON -> "push button". libatspi's own names change between
    releases (2.56 calls a push button "button", in its constant too)."""
    constant = str(pyatspi.Role(int(accessible.getRole())))
    return constant.removeprefix("ROLE_").replace("_", " ").lower()


def describe(accessible):
    line = f"{role_name(accessible)} {quoted(accessible.name or '')}"
    if accessible.description:
        line += f" description={quoted(accessible.description)}"
    text = own_text(accessible)
    if text is not None and text != accessible.name:
        line += f" text={quoted(text)}"
    if accessible.getState().contains(pyatspi.STATE_FOCUSED):
        line += " focused"
    return line


def tree_lines(accessible, depth=0):
    lines = ["  " * depth + describe(accessible)]
    if depth >= MAX_DEPTH:
        return lines
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            lines.extend(tree_lines(child, depth + 1))
    return lines


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def read_tree(pid):
    """The program's tree as lines, or None while it is not on the bus."""
    application = find_application(pid)
    if application is None:
        return None
    try:
        return tree_lines(application)
    except Exception:  # noqa: BLE001 - the tree changed while it was read
        return []


def all_match(patterns, lines):
    return all(any(pattern.search(line) for line in lines) for pattern in patterns)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pid", type=int, required=True, help="the program's process id")
    parser.add_argument("--wait-for", action="append", default=[], metavar="REGEX",
                        help="read again until a line matches (may be repeated)")
    parser.add_argument("--wait-for-text", action="append", default=[], metavar="TEXT",
                        help="read again until a line holds TEXT (may be repeated)")
    parser.add_argument("--timeout", type=float, default=20.0, metavar="SECONDS")
    arguments = parser.parse_args()
    patterns = [re.compile(pattern) for pattern in arguments.wait_for]
    patterns += [re.compile(re.escape(text)) for text in arguments.wait_for_text]

    deadline = time.monotonic() + arguments.timeout
    lines = read_tree(arguments.pid)
    while lines is None or not all_match(patterns, lines):
        if time.monotonic() >= deadline:
            break
        time.sleep(0.1)
        lines = read_tree(arguments.pid)

    if lines is None:
        print(f"atspi_tree: no program with process id {arguments.pid} on the "
              "accessibility bus", file=sys.stderr)
        return 2
    print("\n".join(lines))
    missing = [p.pattern for p in patterns if not any(p.search(line) for line in lines)]
    if missing:
        print(f"atspi_tree: no line matches {missing} after {arguments.timeout:g} s",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
