#!/usr/bin/env bash
# Rebuilds every bundled pack with scripts/make-packs.sh into a scratch folder
# and compares it byte for byte with Data/: a picture in art/ changed without
# `make packs`, or a stage file changed by hand, fails here.
#   check-packs-match.sh QORSTAGE SOURCE_DIR
# make-packs runs through a stand-in for the tool that refuses to generate or
# repair and gives the check another search budget: the packs' bytes must
# come from the committed pictures alone, so that no change to the solver's
# search can rewrite a released stage.
set -euo pipefail
qorstage=$1 root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat >"$out/qorstage" <<STANDIN
#!/usr/bin/env bash
for arg in "\$@"; do
  case \$arg in
    generate|--repair*) echo "make-packs ran qorstage \$*: a pack would depend on the search" >&2; exit 3 ;;
  esac
done
if [[ \$1 == info ]]; then exec "$qorstage" "\$@" --budget 30; fi
exec "$qorstage" "\$@"
STANDIN
chmod +x "$out/qorstage"
mkdir "$out/Data"
"$root/scripts/make-packs.sh" "$out/qorstage" "$out/Data" >/dev/null
status=0
declare -A checked
for name in $(cd "$root/Data" && ls *.qor; cd "$out/Data" && ls *.qor); do
  [[ ${checked[$name]:-} ]] && continue
  checked[$name]=1
  if ! cmp -s "$root/Data/$name" "$out/Data/$name"; then
    echo "Data/$name does not match what make packs builds from art/ (run make packs)"
    status=1
  fi
done
exit $status
