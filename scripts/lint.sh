#!/usr/bin/env bash
# Checks that the code is as the house writes it: every C++ file of the
# project as clang-format lays it out (the .clang-format at the root), and
# every script of scripts/, scripts/lib/ and bench/window/ clean under
# ShellCheck, sourced files followed. Prints what differs; exits non-zero if
# anything does.
#   usage: scripts/lint.sh
# The layout checked is that of the machine's own clang-format; the tree is
# laid out with Debian 12's (clang-format 14).
set -uo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

status=0
mapfile -t sources < <(find estimate exception ui tests bench fuzz \
    -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "lint: run clang-format -i on the files above" >&2
    status=1
fi
if ! shellcheck -x scripts/*.sh scripts/lib/*.sh bench/window/*.sh; then
    status=1
fi
if [[ ${status} == 0 ]]; then
    echo "lint: ${#sources[@]} C++ files formatted, every script clean under shellcheck"
fi
exit "${status}"
