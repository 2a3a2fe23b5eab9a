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
  fuzz) extras=(clang libclang-rt-14-dev llvm) ;;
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

missing=()
for p in "${extras[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing ${missing[*]}"
  "${apt[@]}" update
  "${apt[@]}" --no-install-recommends install "${missing[@]}"
fi
