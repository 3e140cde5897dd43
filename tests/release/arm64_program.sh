#!/usr/bin/env bash
# Starts the arm64 /usr/bin/airintake installed in a Debian tree, under
# qemu-aarch64 with the tree's own arm64 libraries and loader, in this very
# process: the window's process is the one that started this, as the
# end-to-end tests' helpers expect of a program. DISPLAY and LC_ALL are
# passed in; the tree is AIRINTAKE_ARM64_TREE. As root, for arm64.sh.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/minimal_tree.sh
source "${here}/../../scripts/lib/minimal_tree.sh"

[[ -d ${AIRINTAKE_ARM64_TREE:-} && -n ${DISPLAY:-} ]] || {
    echo "usage: AIRINTAKE_ARM64_TREE=TREE DISPLAY=... $0" >&2
    exit 2
}
# Qt wants a private runtime folder. The X server is reached through its
# abstract socket, which a chroot does not hide.
in_tree_command "${AIRINTAKE_ARM64_TREE}" "
    mkdir -p -m 0700 /tmp/airintake-runtime
    exec env DISPLAY='${DISPLAY}' LC_ALL='${LC_ALL:-C.UTF-8}' XDG_RUNTIME_DIR=/tmp/airintake-runtime \
        qemu-aarch64 -L / /usr/bin/airintake
"
exec "${in_tree_argv[@]}"
