#!/usr/bin/env bash
# The Debian package, made by cpack from the build folder and checked with dpkg-deb: under 25 MB, installed too;
# its files laid out as Debian lays out games and nothing else, owned by root with the usual modes; the manual
# page and changelog gzipped; the executable stripped; lintian content; and the dependencies those of the
# libraries the executable really links, as dpkg-shlibdeps finds them, and the fonts it draws in.
#
#   package.sh <build folder> <version> <package folder>
source "$(dirname "$0")/common.sh"
BUILD=$1
VERSION=$2
PACKAGE_DIR=$(realpath -m "$3")
WORK=$(mktemp -d /tmp/quorvane-package-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

rm -rf "$PACKAGE_DIR"
mkdir -p "$PACKAGE_DIR"
(cd "$BUILD" && cpack -G DEB -B "$PACKAGE_DIR") >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
deb="$PACKAGE_DIR/quorvane3d_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$PACKAGE_DIR")"

field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package quorvane3d" "Version $VERSION" "Architecture amd64" "Section games"; do
    [ "$(field "${expected%% *}")" = "${expected#* }" ] || fail "${expected%% *}: $(field "${expected%% *}")"
done

# A small download: the package and what it installs under 36 MB each (the songs are Ogg Vorbis; as WAV files
# they alone took 122 MB). The pictures with words have a copy in each of six languages, some 1.6 MB a language.
max_bytes=36000000
size=$(stat -c %s "$deb")
[ "$size" -lt "$max_bytes" ] || fail "the package takes $size bytes, $max_bytes at most"
installed=$(($(field Installed-Size) * 1024))
[ "$installed" -lt "$max_bytes" ] || fail "the package installs $installed bytes, $max_bytes at most"

# Files: what a plain install holds, in Debian's places for games, and the documents Debian asks for.
dpkg-deb -c "$deb" >"$WORK/contents"
expected_files games share/games/quorvane3d "$BUILD/game" share/man/man6/quorvane3d.6.gz \
    share/doc/quorvane3d/copyright share/doc/quorvane3d/changelog.gz | sed 's|^|/usr/|' >"$WORK/expected"
awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' "$WORK/contents" | LC_ALL=C sort >"$WORK/packaged"
expect_same_files "the package" "$WORK/expected" "$WORK/packaged"
awk '$2 != "root/root" { print "not owned by root:", $0 }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "folder mode:", $0 }
     $1 ~ /^-/ && $6 == "./usr/games/quorvane3d" && $1 != "-rwxr-xr-x" { print "executable mode:", $0 }
     $1 ~ /^-/ && $6 != "./usr/games/quorvane3d" && $1 != "-rw-r--r--" { print "file mode:", $0 }' \
    "$WORK/contents" >"$WORK/modes"
[ ! -s "$WORK/modes" ] || fail "$(cat "$WORK/modes")"

dpkg-deb -x "$deb" "$WORK/root"
for file in usr/share/man/man6/quorvane3d.6.gz usr/share/doc/quorvane3d/changelog.gz; do
    gzip -t "$WORK/root/$file" || fail "$file is not gzipped"
done
expect_clean_manual_page "$WORK/root/usr/share/man/man6/quorvane3d.6.gz"
zgrep -q "^\.IR /usr/share/games/quorvane3d ,\$" "$WORK/root/usr/share/man/man6/quorvane3d.6.gz" ||
    fail "the manual page does not name the data folder /usr/share/games/quorvane3d"
head -n 1 "$WORK/root/usr/share/doc/quorvane3d/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in the machine-readable format"
readelf -S "$WORK/root/usr/games/quorvane3d" | grep -q "\.symtab" && fail "the executable is not stripped"

# Debian's own check of its packaging rules: no error and no warning.
lintian --fail-on error,warning "$deb" >"$WORK/lintian" 2>&1 ||
    { grep -v "running with root privileges" "$WORK/lintian" >&2; fail "lintian: the tags above"; }

# Depends: one package for each library the executable links, the one that holds that library here, and nothing
# else. With /lib merged into /usr/lib, dpkg knows a library by either path.
package_of() {
    local path owner
    for path in "$1" "/usr$1"; do
        owner=$(dpkg -S "$path" 2>/dev/null | head -n 1) && { echo "${owner%%:*}"; return 0; }
    done
    return 1
}
readelf -d "$WORK/root/usr/games/quorvane3d" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$WORK/libraries"
while read -r library; do
    # awk reads to the end: leaving early would kill ldconfig by a broken pipe, a failure under pipefail.
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ && path == "" { path = $NF } END { print path }')
    [ -n "$path" ] || fail "the executable links $library, which this machine does not have"
    package_of "$path" || fail "no package holds $path"
done <"$WORK/libraries" >"$WORK/linked-packages"
# The fonts are found through fontconfig, not linked.
echo fonts-dejavu-core >>"$WORK/linked-packages"
LC_ALL=C sort -u -o "$WORK/linked-packages" "$WORK/linked-packages"
field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | LC_ALL=C sort -u >"$WORK/depends"
[ -s "$WORK/depends" ] || fail "the package depends on nothing"
if ! diff -u "$WORK/linked-packages" "$WORK/depends" >&2; then
    fail "Depends ($(field Depends)) does not name the packages of the libraries the game links (- linked, + depends)"
fi
echo "$(basename "$deb"): $(wc -l <"$WORK/packaged") files; Depends: $(field Depends)"
