#!/bin/bash
# Usage: make_icon.sh INPUT.svg OUTPUT.ico
# An icon file is a directory of pictures followed by the pictures, which may be PNG.
set -euo pipefail

readonly SIZES=(16 24 32 48 64 256)
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT

# Writes each number as a little-endian 16-bit word.
words() {
    for word; do
        printf '%b' "$(printf '\\x%02x\\x%02x' $((word & 255)) $((word >> 8 & 255)))"
    done
}

offset=$((6 + 16 * ${#SIZES[@]}))
{
    words 0 1 ${#SIZES[@]}
    for size in "${SIZES[@]}"; do
        rsvg-convert --width "$size" --height "$size" "$1" | tee -a "$work/all" >"$work/one"
        length=$(wc -c <"$work/one")
        # Width and height take a byte each, with 0 for 256; then no palette, 1 plane, 32 bits.
        words $((size % 256 * 257)) 0 1 32 "$length" $((length >> 16)) $offset $((offset >> 16))
        offset=$((offset + length))
    done
    cat "$work/all"
} >"$2"
