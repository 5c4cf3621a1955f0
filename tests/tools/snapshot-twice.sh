#!/usr/bin/env bash
# kadmoria snapshot writes the main window's picture: a PNG of the main
# window's size, not one flat colour, and the same bytes on a second run.
set -euo pipefail
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$tool" snapshot "$dir/a.png" >/dev/null
"$tool" snapshot "$dir/b.png" >/dev/null
cmp "$dir/a.png" "$dir/b.png"
read -r w h colours < <(identify -format '%w %h %k\n' "$dir/a.png")
echo "snapshot: ${w}x${h}, ${colours} colours"
[ "$w" -ge 800 ] && [ "$h" -ge 600 ] || { echo "unexpected size ${w}x${h}" >&2; exit 1; }
[ "$colours" -ge 8 ] || { echo "the picture is nearly blank (${colours} colours)" >&2; exit 1; }
