#!/usr/bin/env bash
# The Debian package installed as a player installs it, with apt-get, and purged again: the game runs from
# /usr/games, and the purge leaves none of the package's files behind. It takes the machine's package lock, so it
# runs alone; it refuses to touch a quorvane3d that was installed here before.
#
#   apt.sh <package folder> <version>
source "$(dirname "$0")/common.sh"
PACKAGE_DIR=$1
VERSION=$2
SKIPPED=77

# Installing needs root. A run of the suite never waits on a password: without root, and where sudo would ask for
# one, the test is skipped, and says why.
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "skipped: installing the package needs root, and there is no sudo"
        exit "$SKIPPED"
    fi
    if ! sudo -n true 2>/dev/null; then
        echo "skipped: installing the package needs root, and sudo asks for a password"
        exit "$SKIPPED"
    fi
    SUDO="sudo -n"
fi
APT=($SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq)

installed() { dpkg-query -W -f='${Status}' quorvane3d 2>/dev/null | grep -q "install ok installed"; }
if installed; then
    echo "quorvane3d is installed on this machine already; the package test leaves it alone"
    exit "$SKIPPED"
fi

# apt reads a local package as its own unprivileged user, so the package goes where that user may read it.
WORK=$(mktemp -d /tmp/quorvane-apt-XXXXXX)
purge() { "${APT[@]}" purge quorvane3d >/dev/null 2>&1 || true; }
trap 'purge; rm -rf "$WORK"' EXIT
chmod 755 "$WORK"
deb="$WORK/quorvane3d_${VERSION}_amd64.deb"
install -m 644 "$PACKAGE_DIR/quorvane3d_${VERSION}_amd64.deb" "$deb"
dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print $1, $6 }' >"$WORK/contents"

"${APT[@]}" install "$deb" >"$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log"; fail "apt-get install"; }
installed || fail "apt-get install left quorvane3d not installed"
version=$(cd / && /usr/games/quorvane3d --version) || fail "/usr/games/quorvane3d --version failed"
[ "$version" = "quorvane3d $VERSION" ] || fail "/usr/games/quorvane3d --version: $version"

"${APT[@]}" purge quorvane3d >"$WORK/apt.log" 2>&1 || { cat "$WORK/apt.log"; fail "apt-get purge"; }
dpkg-query -W quorvane3d >/dev/null 2>&1 && fail "apt-get purge left quorvane3d known to dpkg"
# Every file is gone, and every folder of the game's own; shared folders (/usr/share/icons/...) stay.
awk '$1 !~ /^d/ || $2 ~ /quorvane3d/ { print $2 }' "$WORK/contents" | while read -r path; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || echo "$path"
done >"$WORK/left"
[ ! -s "$WORK/left" ] || fail "left after the purge: $(tr '\n' ' ' <"$WORK/left")"
echo "installed, ran '$version' and purged: $(wc -l <"$WORK/contents") entries, none left"
