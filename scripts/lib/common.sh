# Sourced by every script.

set -euo pipefail
export LC_ALL=C.UTF-8

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)
BUILD=$ROOT/build
# What is slow to make and the same for every checkout: the emulator and the template prefix.
CACHE=${KITBAY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kitbay}

say() {
    echo "${0##*/}: $*" >&2
}

die() {
    say "$@"
    exit 1
}

# Prints the comment at the top of the running script.
usage() {
    sed -n '2,/^[^#]/s/^# \?//p' "$0" >&2
    exit 2
}

# make_once FOLDER FUNCTION: has FUNCTION fill FOLDER, unless another process has done so already.
make_once() {
    local folder=$1 fill=$2 lock
    [[ -e $folder/.complete ]] && return
    mkdir -p "${folder%/*}"
    exec {lock}>"$folder.lock"
    flock "$lock"
    if [[ ! -e $folder/.complete ]]; then
        rm -rf "$folder"
        mkdir "$folder"
        "$fill" "$folder" {lock}>&-
        touch "$folder/.complete"
    fi
    exec {lock}>&-
}

configure() {
    [[ -e $BUILD/build.ninja ]] || cmake -S "$ROOT" --preset default
}
