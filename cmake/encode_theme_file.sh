#!/bin/bash
# Usage: encode_theme_file.sh INPUT OUTPUT VERSION
# Turns a UTF-8 theme file into the installed form: UTF-16, ending in its version marker.
set -euo pipefail

{
    printf '\xef\xbb\xbf'
    sed '1s/^\xef\xbb\xbf//; 1s/encoding="utf-8"/encoding="UTF-16"/I' "$1"
    printf '<!--Ostraskin ver="%s"-->\n' "$3"
} | iconv -f UTF-8 -t UTF-16LE >"$2"
