# shellcheck shell=bash
# Sourced, not run: gives
#   apt_archive   prints the first Debian archive this machine's apt sources
#                 name (not the security one), deb822 or one-line form

# Either kind of file may be missing (Debian 12 has no sources.list), so only
# the files there are read, and all of the list is read: under pipefail a
# missing file or an early end of the pipe would fail the caller silently.
apt_archive() {
    local file
    for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f ${file} ]] || continue
        if [[ ${file} == *.sources ]]; then
            awk '/^URIs:/ { print $2 }' "${file}"
        else
            awk '$1 == "deb" { print ($2 ~ /^\[/ ? $3 : $2) }' "${file}"
        fi
    done | awk '!/security/ && !found { print; found = 1 }'
}
