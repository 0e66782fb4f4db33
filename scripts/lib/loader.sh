# How 32-bit Wine is started: directly, or under QEMU where the kernel runs no 32-bit programs.
# After prepare_loader, "${WINE[@]}" PROGRAM runs a program and "$WINESERVER" is the server.

WINE_VERSION=$(dpkg-query -W -f '${Version}' wine32:i386 2>/dev/null | tr -c '[:alnum:].\n' -) ||
    die "Wine is not installed; run scripts/setup"

# Bookworm's own QEMU is too old for Wine. The backport is unpacked, not installed, so that the
# machine's package sources stay as they are.
fetch_qemu() {
    local target=$1 work=$1.download mirror
    # shellcheck disable=SC2016
    mirror=$(apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' |
        awk '$1 == "bookworm" && !found++ { print $2 }')
    [[ $mirror ]] || die "apt knows no mirror of Debian 12"

    mkdir -p "$work/lists/partial" "$work/sources.d"
    echo "deb [arch=$(dpkg --print-architecture)] $mirror bookworm-backports main" >"$work/list"
    local apt=(apt-get -qq -o Acquire::Retries=3 -o APT::Sandbox::User="$(id -un)"
        -o Dir::Etc::SourceList="$work/list" -o Dir::Etc::SourceParts="$work/sources.d"
        -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work")
    "${apt[@]}" update
    (cd "$work" && "${apt[@]}" download qemu-user/bookworm-backports)
    dpkg-deb -x "$work"/qemu-user_*.deb "$work/files"
    cp "$work/files/usr/bin/qemu-i386" "$target"
    rm -rf "$work"
}

# Wine finds its files from its own path and starts each child through the preloader beside it, so
# a private copy whose preloader is the emulator keeps every process emulated.
make_emulated_wine() {
    local root=$1 libraries=usr/lib/i386-linux-gnu/wine
    say "this kernel runs no 32-bit programs; fetching the emulator"
    fetch_qemu "$root/qemu-i386" >&2

    mkdir -p "$root/usr/lib/wine" "$root/$libraries" "$root/usr/share"
    cp /usr/lib/wine/wine /usr/lib/wine/wineserver* "$root/usr/lib/wine"
    cp -r "/$libraries/i386-unix" "$root/$libraries"
    ln -s "/$libraries/i386-windows" "$root/$libraries"
    ln -s /usr/share/wine "$root/usr/share"
    printf '#!/bin/sh\nexec "%s" "$@"\n' "$root/qemu-i386" >"$root/usr/lib/wine/wine-preloader"
    chmod +x "$root/usr/lib/wine/wine-preloader"
}

prepare_loader() {
    export WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    export WINEDEBUG=${WINEDEBUG:-fixme-all}
    if /usr/lib/wine/wine --version &>/dev/null; then
        WINE=(/usr/lib/wine/wine)
    else
        local root=$CACHE/emulator-$WINE_VERSION
        make_once "$root" make_emulated_wine
        export WINELOADERNOEXEC=1
        WINE=("$root/usr/lib/wine/wine-preloader" "$root/usr/lib/wine/wine")
    fi
}

export WINESERVER=/usr/lib/wine/wineserver64
