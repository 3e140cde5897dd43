#!/usr/bin/env bash
# scripts/lib/package_dependencies.sh against Depends fields as dpkg-shlibdeps
# writes them: a package that asks for one build of Qt is caught, one that
# asks for Qt's libraries from a version on passes.
set -euo pipefail

# shellcheck source=scripts/lib/package_dependencies.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/package_dependencies.sh"
failures=0

# case_of NAME EXPECTED DEPENDS: EXPECTED is the ties, one a line, or nothing.
case_of() {
    local actual
    actual=$(qt_build_ties "$3")
    if [[ ${actual} != "$2" ]]; then
        echo "qt_dependencies: FAILED: $1: '${actual}', expected '$2'" >&2
        failures=$((failures + 1))
    fi
}

case_of "public symbols only (Debian 14)" "" \
    "qt6-qpa-plugins, fonts-liberation, libc6 (>= 2.34), libqt6core6t64 (>= 6.11.2), libqt6gui6 (>= 6.1.2), libqt6widgets6 (>= 6.10.2), libstdc++6 (>= 11)"
case_of "a private symbol (Debian 13)" "qt6-base-private-abi (= 6.8.2)" \
    "libc6 (>= 2.34), libqt6core6t64 (>= 6.8.2), libqt6gui6 (>= 6.1.2), libstdc++6 (>= 13), qt6-base-private-abi (= 6.8.2)"
case_of "a private symbol (Debian 12)" "qt6-base-abi (= 6.4.2)" \
    "libqt6core6 (>= 6.4.0), qt6-base-abi (= 6.4.2), libqt6widgets6 (>= 6.1.2)"
case_of "an exact Qt" "libqt6gui6 (= 6.8.2)" "libc6 (>= 2.34), libqt6gui6 (= 6.8.2)"
case_of "an upper bound" "libqt6core6 (<< 6.9)" "libqt6core6 (>= 6.8), libqt6core6 (<< 6.9)"
case_of "no version at all" "libqt6widgets6" "libqt6widgets6, libc6"
case_of "an alternative" "qt6-base-abi (= 6.4.2)" "libqt6core6 (>= 6.4.0) | qt6-base-abi (= 6.4.2)"
case_of "other libraries pinned are not Qt's" "" "libfoo1 (= 1.0), libqt6core6 (>= 6.4.0)"

[[ ${failures} -eq 0 ]] || exit 1
echo "qt_dependencies: every case as expected"
