# shellcheck shell=bash
# Sourced, not run: gives
#   locale_installed NAME   whether the locale NAME (pt_BR.UTF-8, say) is
#                           generated on this machine

# `locale -a` spells pt_BR.UTF-8 as pt_BR.utf8, and the codeset's case and
# hyphen vary between systems: both sides are compared in that one spelling.
locale_installed() {
    local wanted=${1,,}
    wanted=${wanted/.utf-8/.utf8}
    locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/\.utf-8$/.utf8/' | grep -qx -- "${wanted}"
}
