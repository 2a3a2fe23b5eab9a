#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing.
# Nothing is downloaded from anywhere but the system's package archive.
#   scripts/install-deps.sh         what building, testing and playing need
#   scripts/install-deps.sh fuzz    also clang and its libFuzzer runtime
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xauth x11-utils x11-xserver-utils xdotool
  qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n
  desktop-file-utils appstream shared-mime-info libglib2.0-bin dpkg-dev file gzip groff-base
)
if [[ "${1:-}" == fuzz ]]; then
  packages+=(clang libclang-rt-14-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
