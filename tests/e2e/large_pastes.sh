#!/usr/bin/env bash
# Five pasted megabytes, then a short figure typed back: the program gives the
# memory back instead of holding every pasted text (undo history, layouts)
# for good, and computes as before.
#   usage: large_pastes.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

# Growth allowed over the program's size at start: the largest undo history a
# single paste leaves (a few tens of MiB) with room to spare. Holding the
# pastes took 100 MiB and more.
readonly allowed_growth_kib=$((64 * 1024))

resident_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/${program_pid}/status"
}

drive_start large_pastes "${1:-}"
field_reads Edit2 70
start_kib=$(resident_kib)

head -c 1000000 /dev/zero | tr '\0' '7' >"${work}/megabyte"
copy_file "${work}/megabyte"
for _ in 1 2 3 4 5; do
    click_control Edit2
    xdotool key ctrl+a ctrl+v
done
click_control Edit2
xdotool key ctrl+a
xdotool type 70
# The keys are handled in order: once the field reads 70 again, every paste
# before it has been handled.
field_reads Edit2 70 60
end_kib=$(resident_kib)
growth_kib=$((end_kib - start_kib))
echo "large_pastes: resident ${start_kib} KiB at start, ${end_kib} KiB after five pasted megabytes"
if ((growth_kib > allowed_growth_kib)); then
    drive_fail "the program grew by ${growth_kib} KiB, more than ${allowed_growth_kib} KiB"
fi

click_control Button1
field_reads Edit3 "   360.00 cm2"
echo "large_pastes: grew by ${growth_kib} KiB and computes as before"
