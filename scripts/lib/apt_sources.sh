# shellcheck shell=bash
# Sourced, not run: this machine's apt sources, read in one way. Gives
#   apt_source_files one-line|deb822   prints the contents of the source
#                  files of that form that exist (sources.list and *.list,
#                  or *.sources)
#   apt_archive    prints the first Debian archive those files name (not the
#                  security one)

# Either kind of file may be missing (Debian 12 has no sources.list), and a
# missing file given to cat fails a pipeline and so, under pipefail, the
# caller, silently: only the files there are read.
apt_source_files() {
    local file files
    case $1 in
        one-line) files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list) ;;
        deb822) files=(/etc/apt/sources.list.d/*.sources) ;;
    esac
    for file in "${files[@]}"; do
        if [[ -f ${file} ]]; then
            cat "${file}"
        fi
    done
}

# All of each list is read: an early end of the pipe would fail it too.
apt_archive() {
    {
        apt_source_files deb822 | awk '/^URIs:/ { print $2 }'
        apt_source_files one-line | awk '$1 == "deb" { print ($2 ~ /^\[/ ? $3 : $2) }'
    } | awk '!/security/ && !found { print; found = 1 }'
}
