# shellcheck shell=bash
# Sourced, not run: the sources as they are in the working tree, copied. Gives
#   copy_working_tree FOLDER   copies the current folder's files into FOLDER
#                              (made if missing): in a git checkout the files
#                              git tracks or would track, committed or not
#                              (ignored ones left out); in sources without
#                              git's history (an unpacked tarball, a tree's
#                              own copy) every file but the build folders

copy_working_tree() {
    mkdir -p "$1"
    if ! command -v git >/dev/null || ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        tar --exclude='./build*' -cf - . | tar -x -C "$1"
        return
    fi
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            # A file deleted but not yet committed is listed and missing.
            if [[ -e ${file} ]]; then
                printf '%s\0' "${file}"
            fi
        done |
        tar --null -T - -cf - | tar -x -C "$1"
}
