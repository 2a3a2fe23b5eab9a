#!/usr/bin/env bash
# Rebuilds the bundled stage packs in Data/ from the pictures in art/ and
# checks that every plane of every stage has exactly one solution.
#   art/PACK/stages.txt lists "FILE.png TITLE" per stage, in stage order.
# Usage: scripts/make-packs.sh [path/to/qorstage]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
qorstage=${1:-$root/build/tools/qorstage/qorstage}

# pack folder in art/ -> stage file in Data/
packs=(
  "pack1 pack1-beginner.qor"
  "pack2 pack2-large.qor"
)

for entry in "${packs[@]}"; do
  read -r folder file <<<"$entry"
  [[ -f "$root/art/$folder/stages.txt" ]] || continue
  images=()
  while read -r image title; do
    [[ -n "$image" ]] && images+=("$root/art/$folder/$image=$title")
  done <"$root/art/$folder/stages.txt"
  "$qorstage" build -o "$root/Data/$file" "${images[@]}"
  "$qorstage" info --check "$root/Data/$file"
done
