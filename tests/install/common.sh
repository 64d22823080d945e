# Shared by the install and package tests: what a plain install and the Debian package must hold.
set -euo pipefail

APP_ID=org.quorvane3d.Quorvane3D
ICON_SIZES=(48 64 128 256)

fail() { echo "FAIL: $*" >&2; exit 1; }

# The game's --help is in the language the environment asks for; the checks read its English.
export LC_ALL=C.UTF-8
unset LANGUAGE

# expected_files <bin folder> <data folder> <game folder> [file...]: the files a layout installs, sorted, one a line,
# given its folders (relative to the prefix) and the build's game folder, whose data files it must hold exactly.
expected_files() {
    local bindir=$1 datadir=$2 game=$3 size
    shift 3
    {
        echo "$bindir/quorvane3d"
        (cd "$game" && find Textures scenes drawings locale sound Music Maps demos -type f) | sed "s|^|$datadir/|"
        echo "share/applications/$APP_ID.desktop"
        echo "share/metainfo/$APP_ID.metainfo.xml"
        echo "share/icons/hicolor/scalable/apps/$APP_ID.svg"
        for size in "${ICON_SIZES[@]}"; do echo "share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"; done
        printf '%s\n' "$@"
    } | LC_ALL=C sort
}

# expect_same_files <what> <expected list> <actual list>: the two lists agree, or the differences are shown.
expect_same_files() {
    if ! diff -u "$2" "$3" >&2; then fail "$1: the files above differ (- expected, + found)"; fi
}

# expect_clean_manual_page <file>: man formats it without a single warning.
expect_clean_manual_page() {
    local warnings
    warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $1: $warnings"
}
