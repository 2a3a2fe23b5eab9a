#!/usr/bin/env bash
# Rebuilds every bundled pack with scripts/make-packs.sh into a scratch folder
# and compares it byte for byte with Data/: a picture in art/ changed without
# `make packs`, or a stage file changed by hand, fails here.
#   check-packs-match.sh QORSTAGE SOURCE_DIR
set -euo pipefail
qorstage=$1 root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$root/scripts/make-packs.sh" "$qorstage" "$out" >/dev/null
status=0
declare -A checked
for name in $(cd "$root/Data" && ls *.qor; cd "$out" && ls *.qor); do
  [[ ${checked[$name]:-} ]] && continue
  checked[$name]=1
  if ! cmp -s "$root/Data/$name" "$out/$name"; then
    echo "Data/$name does not match what make packs builds from art/ (run make packs)"
    status=1
  fi
done
exit $status
