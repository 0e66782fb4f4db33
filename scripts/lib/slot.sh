# A slot is a Wine prefix with a display of its own, in build/wine/. It starts on first use and
# stays warm until it is stopped, deleted or left idle.

source "$ROOT/scripts/lib/loader.sh"

SLOTS=$BUILD/wine
TEMPLATE=$CACHE/prefix-$WINE_VERSION-$(cksum <"$ROOT/scripts/lib/prefix.reg" | cut -d' ' -f1)

make_template() (
    say "preparing a Wine prefix"
    export WINEPREFIX=$1
    unset DISPLAY
    trap '"$WINESERVER" -k || true' EXIT
    { printf '\xef\xbb\xbf' && cat "$ROOT/scripts/lib/prefix.reg"; } |
        iconv -f UTF-8 -t UTF-16LE >"$1/settings.reg"
    {
        timeout 600 "${WINE[@]}" wineboot --init &&
            timeout 120 "${WINE[@]}" reg import "Z:$1/settings.reg" &&
            timeout 120 "$WINESERVER" -w
    } </dev/null &>"$1/log" || die "Wine did not start: $(cat "$1/log")"

    # Wine links Desktop, Documents and the like to the real home folder.
    find "$1/drive_c/users" -type l -exec sh -c 'rm "$1" && mkdir "$1"' - {} \;
)

prepare_wine() {
    prepare_loader
    make_once "$TEMPLATE" make_template
}

# Nearly all of a prefix is Windows' own binaries, which nothing writes: those are only linked.
clone_template() {
    local prefix=$1
    rm -rf "$prefix"
    mkdir -p "$prefix/drive_c"
    cp -a "$TEMPLATE"/{*.reg,.update-timestamp,dosdevices} "$prefix"
    cp -as "$TEMPLATE"/drive_c/{windows,"Program Files"} "$prefix/drive_c"
    cp -a --remove-destination "$TEMPLATE"/drive_c/windows/*.ini "$prefix/drive_c/windows"
    cp -a "$TEMPLATE"/drive_c/{users,ProgramData} "$prefix/drive_c"
    echo "$TEMPLATE" >"$prefix/template"
}

# end_processes NAME=VALUE: ends the processes that were started with this mark in their
# environment. Wine detaches its children, so no process group holds them all.
end_processes() {
    local pids
    while pids=$(grep -lsxzF "$1" /proc/[0-9]*/environ | cut -d/ -f3) || true; [[ $pids ]]; do
        # shellcheck disable=SC2086
        kill -KILL $pids 2>/dev/null || true
        sleep 0.05
    done
}

# Once it is running, a slot's keeper holds this lock.
slot_is_running() {
    [[ -e $1/ready ]] && ! flock -n "$1/keeper.lock" true
}

stop_slot() {
    local slot=$1
    if slot_is_running "$slot"; then
        kill "$(<"$slot/ready")" 2>/dev/null || true
        flock -w 30 "$slot/keeper.lock" true || true
    fi
    end_processes "KITBAY_SLOT=$slot"
    rm -f "$slot/ready"
}

stop_all_slots() {
    local slot
    for slot in "$SLOTS"/*/; do
        [[ -d $slot ]] && stop_slot "${slot%/}" &
    done
    wait
}

# start_slot SLOT [DISPLAY]. The caller holds the slot's lock on descriptor 9.
start_slot() {
    local slot=$1 display=${2:-}
    stop_slot "$slot"
    if [[ $(cat "$slot/prefix/template" 2>/dev/null) != "$TEMPLATE" ]]; then
        clone_template "$slot/prefix"
    fi
    echo "$display" >"$slot/wanted-display"
    DISPLAY=$display setsid "$ROOT/scripts/lib/keeper" "$slot" </dev/null &>"$slot/log" 9>&- &
    local keeper=$! deadline=$((SECONDS + 180))
    disown
    until [[ -e $slot/ready ]]; do
        if ((SECONDS > deadline)) || ! kill -0 "$keeper" 2>/dev/null; then
            kill "$keeper" 2>/dev/null || true
            die "Wine did not start: $(cat "$slot/log")"
        fi
        sleep 0.1
    done
}

# enter_slot SLOT [DISPLAY]: points the environment at the slot, starting it if need be. The caller
# holds the slot's lock on descriptor 9.
enter_slot() {
    local slot=$1 display=${2:-}
    prepare_wine 9>&-
    touch "$slot/lock"
    if ! slot_is_running "$slot" || [[ $(<"$slot/wanted-display") != "$display" ]]; then
        start_slot "$slot" "$display"
    fi
    DISPLAY=$(<"$slot/display")
    export DISPLAY WINEPREFIX=$slot/prefix
}

# Locks the first free test slot on descriptor 9, and sets SLOT.
take_test_slot() {
    local number
    for ((number = 1; ; number++)); do
        SLOT=$SLOTS/test-$number
        mkdir -p "$SLOT"
        exec 9>>"$SLOT/lock"
        flock -n 9 && return
    done
}
