#!/usr/bin/env bash
# Rebuilds the bundled stage packs in Data/ from the pictures in art/, makes
# the generated packs from their fixed seeds, and checks that every plane of
# every stage has exactly one solution and needs no guess.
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
  "$qorstage" info --check --no-guess "$root/Data/$file"
done

# Generated packs: file, size, grade, count, seed.  The seed fixes every
# byte; the names sort after the picture packs'.
generated=(
  "random1-easy-15x15.qor 15x15 easy 20 1"
  "random2-medium-25x20.qor 25x20 medium 20 1"
  "random3-hard-30x30.qor 30x30 hard 20 1"
  "random4-expert-45x40.qor 45x40 expert 10 1"
)
for entry in "${generated[@]}"; do
  read -r file size level count seed <<<"$entry"
  "$qorstage" generate -o "$root/Data/$file" --size "$size" --count "$count" --difficulty "$level" --seed "$seed"
  "$qorstage" info --check --no-guess "$root/Data/$file"
done
