#!/usr/bin/env bash
# Makes one review picture of the 64 x 64 art: every picture at 2x with its name, then the world textures
# tiled 3 x 3 at game size, where a seam or a repeating blotch is easy to see.
#
#   contact-sheet.sh <out.png> <tiling texture.png ...> -- <sprite.png ...>
set -euo pipefail

out="$1"
shift
tiles=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do tiles+=("$1"); shift; done
[ $# -gt 0 ] && shift
sprites=("$@")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Mid grey shows both the dark dimension and the pale classroom, and where a sprite is transparent.
common=(-background '#808080' -fill white -font DejaVu-Sans -pointsize 11)

montage "${common[@]}" -label '%t' "${tiles[@]}" "${sprites[@]}" -filter point -resize 200% \
  -geometry +6+6 -tile 10x "$work/all.png"

mkdir "$work/tiled"
tiled=()
for texture in "${tiles[@]}"; do
  tiled+=("$work/tiled/$(basename "$texture")")
  convert -size 192x192 "tile:$texture" "${tiled[-1]}"
done
montage "${common[@]}" -label '%t' "${tiled[@]}" -geometry +6+6 -tile 8x "$work/tiled.png"

convert "${common[@]}" "$work/all.png" "$work/tiled.png" -gravity center -append +repage -depth 8 "$out"
