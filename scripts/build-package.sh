#!/usr/bin/env bash
# Builds the Debian package (debian/) with dpkg-buildpackage, without tests
# (nocheck), and puts the .deb files into OUT_DIR.
#   scripts/build-package.sh OUT_DIR
# dpkg-buildpackage builds in the source folder and writes its results into
# the folder above it, so it works on a copy of the tree in
# OUT_DIR/package/qorvan2-VERSION (the same folder each time, so that a
# compiler launcher such as ccache, given in CMAKE_CXX_COMPILER_LAUNCHER, finds
# its earlier results).  Parallel jobs: JOBS (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
stage=$out/package
src=$stage/qorvan2-$version

rm -rf "$stage"
mkdir -p "$src"
# The files git would commit (tracked and new, never ignored ones such as
# build folders); without git, the tree less its build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  inside=${out#"$root"/}
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     { if [[ $inside != "$out" ]]; then grep -zv "^$inside/" || true; else cat; fi; } |
     while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -C "$src" -xf -
else
  tar -C "$root" --exclude-vcs --exclude='./build' --exclude='./build-*' --exclude="./${out#"$root"/}" -cf - . |
    tar -C "$src" -xf -
fi

if [[ -n ${CMAKE_CXX_COMPILER_LAUNCHER:-} && -z ${CCACHE_DIR:-} ]] && command -v ccache >/dev/null; then
  # dh gives the build a home of its own, so ccache is told where its cache is.
  export CCACHE_DIR=$(ccache -k cache_dir)
fi
(cd "$src" && DEB_BUILD_OPTIONS="nocheck parallel=${JOBS:-2}" dpkg-buildpackage -b -us -uc -Pnocheck)
rm -f "$out"/qorvan2*_"$version"_*.deb
mv "$stage"/*.deb "$out"/
ls "$out"/qorvan2*_"$version"_*.deb
