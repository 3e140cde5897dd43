# shellcheck shell=bash
# Sourced, not run: a Debian package's dependencies, read as apt reads them.
# Gives
#   qt_build_ties DEPENDS   prints, one a line, every dependency of that
#                           Depends field that ties the package to one build
#                           of Qt: a Qt ABI package (qt6-base-abi,
#                           qt6-base-private-abi), or a Qt library asked for
#                           otherwise than by a lower bound alone

# dpkg-shlibdeps gives a library whose public symbols alone are used this way;
# a private symbol adds the ABI package, pinned to the Qt built against.
readonly qt_lower_bound='^[a-z0-9.+-]+ \(>= [^)]+\)$'

qt_build_ties() {
    local dependency dependencies
    IFS=',|' read -ra dependencies <<<"$1"
    for dependency in "${dependencies[@]}"; do
        read -r dependency <<<"${dependency}"
        if [[ ${dependency} == qt6-*-abi* || (${dependency} == libqt6* && ! ${dependency} =~ ${qt_lower_bound}) ]]; then
            echo "${dependency}"
        fi
    done
}
