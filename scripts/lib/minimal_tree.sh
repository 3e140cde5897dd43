# shellcheck shell=bash
# Sourced, not run: minimal trees of a Debian release (debootstrap
# --variant=minbase, or buildd), kept pristine in a cache and copied for each
# use, as a builder or a fresh user's system starts. Needs debian_release.sh
# and apt_sources.sh sourced first. Gives
#   pristine_tree NAME RELEASE [VARIANT]   prints the tree CACHE/NAME of that
#                         release, made first from this machine's Debian
#                         archive when it is missing or its making did not
#                         finish (CACHE: AIRINTAKE_CACHE, or
#                         ~/.cache/airintake; VARIANT: debootstrap's, minbase
#                         unless told; its log: CACHE/NAME.log)
#   fresh_tree NAME RELEASE COPY   a copy of that pristine tree at COPY, with
#                         this machine's name servers
#   in_tree TREE SCRIPT   runs SCRIPT with bash in the tree, from an empty
#                         environment but for what apt needs to ask nothing;
#                         its mounts end with it
#   in_tree_command TREE SCRIPT   sets in_tree_argv to the command in_tree
#                         runs, for a caller that execs it: every step execs
#                         the next, so that what SCRIPT execs in the end is
#                         the caller's own process
#   remove_tree TREE      removes a copy, never through a mount

minimal_tree_cache=${AIRINTAKE_CACHE:-${XDG_CACHE_HOME:-${HOME}/.cache}/airintake}

minimal_tree_fail() {
    echo "minimal tree: $*" >&2
    return 1
}

remove_tree() {
    if grep -q " $1/" /proc/mounts; then
        minimal_tree_fail "something is still mounted under $1"
        return 1
    fi
    rm -rf "$1"
}

pristine_tree() {
    # Its names are its own: the callers hold theirs read-only.
    local mt_tree=${minimal_tree_cache}/$1 mt_variant=${3:-minbase} mt_codename mt_archive mt_log mt_reason mt_script
    mt_codename=$(debian_codename_of "$2") || {
        minimal_tree_fail "no Debian release $2"
        return 1
    }
    if [[ ! -f ${mt_tree}/.complete ]]; then
        remove_tree "${mt_tree}" || return 1
        mt_archive=$(apt_archive)
        [[ -n ${mt_archive} ]] || {
            minimal_tree_fail "no Debian archive in this machine's apt sources to make Debian $2 from"
            return 1
        }
        mkdir -p "${minimal_tree_cache}"
        mt_log=${mt_tree}.log
        # An older debootstrap has no script for a release newer than
        # itself; unstable's serves for testing.
        mt_script=/usr/share/debootstrap/scripts/${mt_codename}
        [[ -e ${mt_script} ]] || mt_script=/usr/share/debootstrap/scripts/sid
        echo "minimal tree: making a Debian $2 (${mt_codename}) tree in ${mt_tree}" >&2
        debootstrap --variant="${mt_variant}" "${mt_codename}" "${mt_tree}" "${mt_archive}" "${mt_script}" >"${mt_log}" 2>&1 || {
            mt_reason=$(grep -E '^(E|W):' "${mt_log}" | tail -n 1)
            minimal_tree_fail "debootstrap could not make Debian $2 (${mt_codename}): ${mt_reason:-see ${mt_log}}"
            return 1
        }
        # Testing's Release files are valid for a week, and the archive may
        # be a snapshot older than that: this throwaway tree, and it alone,
        # takes them.
        if debian_is_testing "$2"; then
            echo 'Acquire::Check-Valid-Until "false";' >"${mt_tree}/etc/apt/apt.conf.d/99airintake-expired-testing"
        fi
        touch "${mt_tree}/.complete"
    fi
    echo "${mt_tree}"
}

fresh_tree() {
    local pristine
    pristine=$(pristine_tree "$1" "$2") || return 1
    remove_tree "$3" || return 1
    cp -a "${pristine}" "$3"
    rm -f "$3/.complete"
    cp -L /etc/resolv.conf "$3/etc/resolv.conf"
}

in_tree_command() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    in_tree_argv=(unshare --mount --propagation private -- bash -c '
        set -e
        mount -t proc proc "$1/proc"
        mount --rbind /dev "$1/dev"
        exec chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 \
            ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH}"} \
            bash -euo pipefail -c "$2"
    ' bash "$1" "$2")
}

in_tree() {
    in_tree_command "$1" "$2"
    "${in_tree_argv[@]}"
}
