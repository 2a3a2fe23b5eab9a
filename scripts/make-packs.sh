#!/usr/bin/env bash
# Rebuilds every bundled stage pack in Data/ from the pictures committed in
# art/, and checks that every plane of every stage has exactly one solution
# and needs no guess.
#   art/PACK/stages.txt lists "FILE.png TITLE" per stage, in stage order.
# The emoji picture packs, art/emoji/NAME/ (drawn by art/draw_emoji.py), and
# the generated packs, art/generated/NAME/ (made once by qorstage generate),
# become Data/NAME.qor.
# Only `qorstage build` writes a pack, which copies the pictures' cells: no
# search, repair or generator runs here, so a change to the solver can never
# change a released stage.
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

# check FILE: every plane of Data/FILE unique and solvable without a guess.
# The check's report is long: shown only when a plane fails.
check() {
  local report
  if ! report=$("$qorstage" info --check --no-guess "$data/$1"); then
    printf '%s\n' "$report"
    exit 1
  fi
  echo "$1: $(head -n1 <<<"$report" | sed 's/.*, //'), every plane checked"
}

# build FOLDER FILE: Data/FILE from the pictures art/FOLDER/stages.txt lists.
build() {
  local folder=$1 file=$2 images=() image title
  [[ -f "$root/art/$folder/stages.txt" ]] || return 0
  while read -r image title; do
    [[ -n "$image" ]] && images+=("$root/art/$folder/$image=$title")
  done <"$root/art/$folder/stages.txt"
  "$qorstage" build -o "$data/$file" "${images[@]}"
  check "$file"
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
  build "emoji/$name" "$name.qor"
done

# Generated packs, frozen as pictures.  Each was made once from a seed:
#   qorstage generate -o F.qor --size S --count N --difficulty G --seed 1
# (random1-easy-15x15 15x15 easy 20, random2-medium-25x20 25x20 medium 20,
# random3-hard-30x30 30x30 hard 20, random4-expert-45x40 45x40 expert 10)
# and each stage drawn out with `qorstage render F.qor N -o P.png --scale 1`.
for list in "$root"/art/generated/*/stages.txt; do
  [[ -f "$list" ]] || continue
  name=$(basename "$(dirname "$list")")
  build "generated/$name" "$name.qor"
done
