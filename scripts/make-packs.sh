#!/usr/bin/env bash
# Rebuilds the bundled stage packs in Data/ from the pictures in art/, makes
# the generated packs from their fixed seeds, and checks that every plane of
# every stage has exactly one solution.
#   art/PACK/stages.txt lists "FILE.png TITLE" per stage, in stage order.
# The emoji picture packs, art/emoji/NAME/ (drawn by art/draw_emoji.py), become
# Data/NAME.qor, and none of their planes may need a guess.
# Usage: scripts/make-packs.sh [path/to/qorstage [OUT_DIR]]
# OUT_DIR (default Data/) is where the stage files go; the tests rebuild into
# a scratch folder and compare it with Data/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
qorstage=${1:-$root/build/tools/qorstage/qorstage}
data=${2:-$root/Data}

# pack folder in art/ -> stage file in Data/
packs=(
  "pack1 pack1-beginner.qor"
  "pack2 pack2-large.qor"
)

# build FOLDER FILE [CHECK OPTION]: Data/FILE from the pictures art/FOLDER/stages.txt lists.
build() {
  local folder=$1 file=$2 images=() image title
  [[ -f "$root/art/$folder/stages.txt" ]] || return 0
  while read -r image title; do
    [[ -n "$image" ]] && images+=("$root/art/$folder/$image=$title")
  done <"$root/art/$folder/stages.txt"
  "$qorstage" build -o "$data/$file" "${images[@]}"
  # The check's report is long: shown only when a plane fails.
  local report
  if ! report=$("$qorstage" info --check ${3:+"$3"} "$data/$file"); then
    printf '%s\n' "$report"
    exit 1
  fi
  echo "$file: $(head -n1 <<<"$report" | sed 's/.*, //'), every plane checked"
}

for entry in "${packs[@]}"; do
  read -r folder file <<<"$entry"
  build "$folder" "$file"
done
# A pack no longer in art/emoji/ (renamed or removed from the list) goes.
for file in "$data"/pic*.qor; do
  if [[ -e "$file" && ! -d "$root/art/emoji/$(basename "$file" .qor)" ]]; then rm -v "$file"; fi
done
for list in "$root"/art/emoji/*/stages.txt; do
  [[ -f "$list" ]] || continue
  name=$(basename "$(dirname "$list")")
  build "emoji/$name" "$name.qor" --no-guess
done

# Generated packs: file, size, difficulty, seed.  The seed fixes every byte.
generated=(
  "pack3-random-easy.qor 10x10 easy 1"
  "pack4-random-medium.qor 25x20 medium 1"
)
for entry in "${generated[@]}"; do
  read -r file size level seed <<<"$entry"
  "$qorstage" generate -o "$data/$file" --size "$size" --count 20 --difficulty "$level" --seed "$seed"
  "$qorstage" info --check "$data/$file"
done
