#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing.
# The list is the Build-Depends of debian/control; packages only the tests
# need carry the nocheck build profile there.  Nothing is downloaded from
# anywhere but the system's package archive.
#   scripts/install-deps.sh         building, testing and playing
#   scripts/install-deps.sh nocheck building and playing only, and the package
#   scripts/install-deps.sh fuzz    everything, and clang with its libFuzzer runtime
set -euo pipefail
cd "$(dirname "$0")/.."

profile=()
extras=()
case "${1:-}" in
  nocheck) profile=(-P nocheck) ;;
  fuzz) extras=(clang llvm) ;;   # and the runtime of that clang, below
  "") ;;
  *) echo "usage: $0 [nocheck|fuzz]" >&2; exit 2 ;;
esac

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -o Dpkg::Use-Pty=0)

# dpkg-checkbuilddeps (dpkg-dev) tells whether anything is missing; until it
# is installed, something is.
if ! command -v dpkg-checkbuilddeps >/dev/null ||
   ! dpkg-checkbuilddeps "${profile[@]}" debian/control 2>/dev/null; then
  echo "Installing the build dependencies in debian/control${profile:+ (${profile[*]})}"
  "${apt[@]}" update
  "${apt[@]}" --no-install-recommends "${profile[@]}" build-dep ./
fi

# libFuzzer and the sanitizers' runtime come in a package named after the
# release's clang (libclang-rt-14-dev on Debian 12, -19- on Debian 13): the
# one for the clang-NN the release's clang depends on.
clang_runtime() {
  apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/libclang-rt-\1-dev/p' | head -n1
}
if [[ ${1:-} == fuzz ]]; then
  runtime=$(clang_runtime)
  if [[ -z $runtime ]]; then "${apt[@]}" update; runtime=$(clang_runtime); fi
  [[ -n $runtime ]] || { echo "no clang in the package archive" >&2; exit 1; }
  extras+=("$runtime")
fi

missing=()
for p in "${extras[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing ${missing[*]}"
  "${apt[@]}" update
  "${apt[@]}" --no-install-recommends install "${missing[@]}"
fi
