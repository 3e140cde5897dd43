#!/usr/bin/env bash
# Takes the README's picture of the real window: starts the built program on
# a private X server with a window manager, in Brazilian Portuguese regional
# settings, clicks "Calcular" with the default figures and captures the
# window with its frame once the results are on screen.
#   usage: scripts/screenshot.sh [OUTPUT.png]     (default docs/screenshot.png)
#   AIRINTAKE_BUILD_ROOT  where the build folder is (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

# A given output is named relative to the folder the script was started in.
output=${1:+$(realpath -m "$1")}
# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${build_root}/build
output=${output:-${repo_root}/docs/screenshot.png}

ensure_packages test
cmake --preset default -B "${build}" >/dev/null
cmake --build "${build}" -j "${build_jobs}" --target airintake

# shellcheck source=scripts/lib/drive_window.sh
source scripts/lib/drive_window.sh

capture_pixels() {
    import -silent -frame -window "${window}" "rgb:${work}/$1.rgb"
}

# True once the window differs from how it looked before the click and has
# stopped changing between two captures.
results_drawn() {
    capture_pixels now
    if cmp -s "${work}/before.rgb" "${work}/now.rgb"; then
        return 1
    fi
    if cmp -s "${work}/last.rgb" "${work}/now.rgb" 2>/dev/null; then
        return 0
    fi
    mv "${work}/now.rgb" "${work}/last.rgb"
    return 1
}

# In Brazilian Portuguese regional settings.
drive_start screenshot "${build}/ui/airintake" pt_BR.UTF-8

capture_pixels before
click_control Button1
# The pointer leaves, so that the button is not drawn as hovered.
xdotool mousemove 0 0
x_poll 10 results_drawn || drive_fail "the window did not change after Calcular was clicked"

mkdir -p "$(dirname "${output}")"
# No time stamps in the file: the same window gives the same bytes.
import -silent -frame -window "${window}" "${work}/window.png"
convert "${work}/window.png" -strip -define png:exclude-chunks=date,time "${output}"
wmctrl -i -c "${window}"
x_poll 10 x_pid_gone "${program_pid}" || true
echo "screenshot: wrote ${output} ($(identify -format '%wx%h' "${output}"))"
