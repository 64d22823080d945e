#!/usr/bin/env bash
# A plain install into a prefix of its own (cmake --install --prefix): every file where GNUInstallDirs puts it and
# nothing else, the icons at their sizes, the menu entry, metainfo and manual page clean under their validators and
# carrying the project's version, and the installed game's command line, run from another folder.
#
#   files.sh <build folder> <version>
source "$(dirname "$0")/common.sh"
BUILD=$1
VERSION=$2
WORK=$(mktemp -d /tmp/quorvane-install-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
P="$WORK/prefix"

cmake --install "$BUILD" --prefix "$P" >/dev/null
expected_files bin share/quorvane3d "$BUILD/game" share/man/man6/quorvane3d.6 share/doc/quorvane3d/LICENSE \
    >"$WORK/expected"
(cd "$P" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$WORK/installed"
expect_same_files "cmake --install" "$WORK/expected" "$WORK/installed"
[ -x "$P/bin/quorvane3d" ] || fail "bin/quorvane3d is not executable"

for size in "${ICON_SIZES[@]}"; do
    icon="$P/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "$icon is not $size x $size"
done

desktop-file-validate "$P/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$P/share/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli validate"
expect_clean_manual_page "$P/share/man/man6/quorvane3d.6"
grep -q "<release version=\"$VERSION\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" \
    "$P/share/metainfo/$APP_ID.metainfo.xml" || fail "the metainfo's release is not $VERSION with a date"
grep -q "^\.TH QUORVANE3D 6 \"[0-9-]*\" \"quorvane3d $VERSION\"" "$P/share/man/man6/quorvane3d.6" ||
    fail "the manual page's title line does not name version $VERSION"

# The command line answers before anything else happens, so no window is needed.
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
game="$P/bin/quorvane3d"
status=0
"$game" --version >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 0 ] && [ "$(cat "$WORK/out")" = "quorvane3d $VERSION" ] && [ ! -s "$WORK/err" ] ||
    fail "--version: status $status, printed '$(cat "$WORK/out")', said '$(cat "$WORK/err")'"
status=0
"$game" --help >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 0 ] && [ "$(head -n 1 "$WORK/out")" = "usage: quorvane3d [OPTION...]" ] && [ ! -s "$WORK/err" ] ||
    fail "--help: status $status, printed '$(head -n 1 "$WORK/out")', said '$(cat "$WORK/err")'"
# A mistake, and a data folder that is not there: status 2, the reason and the usage on standard error only.
for mistake in "--bogus:quorvane3d: unknown option '--bogus'" \
    "--data=$WORK/missing:quorvane3d: --data $WORK/missing: No such file or directory"; do
    status=0
    "$game" "${mistake%%:*}" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 2 ] && [ ! -s "$WORK/out" ] && [ "$(head -n 1 "$WORK/err")" = "${mistake#*:}" ] ||
        fail "${mistake%%:*}: status $status, printed '$(cat "$WORK/out")', said '$(head -n 1 "$WORK/err")'"
done
grep -qx "usage: quorvane3d \[OPTION...\]" <("$game" --bogus 2>&1) || fail "--bogus: no usage after the reason"
echo "installed, validated and answered as expected: $(wc -l <"$WORK/installed") files"
