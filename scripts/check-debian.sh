#!/usr/bin/env bash
# Builds and tests the committed tree in a clean system of another Debian
# release, as a new user would on a fresh machine: a system made with
# debootstrap from Debian's archive, a new ordinary user (with sudo, as the
# README expects), a fresh clone of the tree in that user's new home, then
# the README's two commands: `make play` (it must build the game and start
# it) and `make test`.
#   scripts/check-debian.sh [RELEASE]        RELEASE: a Debian code name, default trixie
# Environment:
#   QOR_DEBIAN_CACHE   folder of the systems, default /var/cache/qorvan2: the
#                      system is made once in CACHE/RELEASE and reused, with
#                      the packages installed into it on earlier runs
#   QOR_DEBIAN_MIRROR  the archive, default http://deb.debian.org/debian
#   QOR_CHECK_COMMIT   the commit checked, default HEAD (uncommitted changes
#                      are not seen: the check is of what a clone gets)
#   QOR_CHECK_TARGETS  the make targets run after `make play`, default "test"
#   JOBS               parallel build jobs, default 2
# A system whose making was cut short is made anew.  Needs root (debootstrap,
# chroot, mounts); run through sudo otherwise.
#
# The packages are installed first, by the project's own install step run as
# the user; then the README's commands run cut off from the network, in
# namespaces of their own: the mounts the system needs (/proc, /sys, /dev)
# vanish with them whatever happens, any program left running is ended, and
# an X server started inside (the tests' Xvfb) can neither clash with nor be
# reached by one of this machine, since X's local sockets are per network
# namespace.  Each step's time is printed at the end.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-trixie}
cache=${QOR_DEBIAN_CACHE:-/var/cache/qorvan2}
mirror=${QOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
commit=$(git -C "$root_dir" rev-parse --verify "${QOR_CHECK_COMMIT:-HEAD}^{commit}")
targets=${QOR_CHECK_TARGETS:-test}
jobs=${JOBS:-2}
system=$cache/$release
user=player

if [[ $(id -u) -ne 0 ]]; then
  exec sudo env QOR_DEBIAN_CACHE="$cache" QOR_DEBIAN_MIRROR="$mirror" QOR_CHECK_COMMIT="$commit" \
    QOR_CHECK_TARGETS="$targets" JOBS="$jobs" bash "$0" "$release"
fi
for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install debootstrap util-linux)" >&2; exit 1; }
done

# One check of a release at a time: a second one waits for the first, which
# would otherwise lose its user, its home and its clone under it.
mkdir -p "$cache"
exec 9>"$cache/$release.lock"
if ! flock --nonblock 9; then
  echo "== another Debian $release check is running; waiting for it"
  flock 9
fi

timings=()
started=$SECONDS
lap() {   # lap WHAT: the time since the last lap
  timings+=("$(printf '%-44s %4d:%02d' "$1" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)))")
  started=$SECONDS
}
report() { echo "== Debian $release check, time per step (min:s):"; printf '  %s\n' "${timings[@]}"; }
trap report EXIT

# The system, made once.  The mark is written last, so a system whose making
# was interrupted never counts as made.
if [[ ! -e $system/.qorvan2-system ]]; then
  echo "== making a Debian $release system in $system"
  rm -rf "$system.new"
  mkdir -p "$cache"
  debootstrap --variant=minbase --include=sudo,git,make,ca-certificates "$release" "$system.new" "$mirror"
  {
    echo "deb $mirror $release main"
    echo "deb $mirror $release-updates main"
    echo "deb ${mirror%/debian}/debian-security $release-security main"
  } >"$system.new/etc/apt/sources.list"
  # No service starts inside (a package's postinst may try).
  printf '#!/bin/sh\nexit 101\n' >"$system.new/usr/sbin/policy-rc.d"
  chmod 755 "$system.new/usr/sbin/policy-rc.d"
  rm -rf "$system"
  mv "$system.new" "$system"
  touch "$system/.qorvan2-system"
  lap "making the system (debootstrap)"
fi
cp /etc/resolv.conf "$system/etc/resolv.conf"

# A new user each time, with a new home: nothing of an earlier run is left
# (the player's copies of the packs, Qt's settings, the build).
if chroot "$system" id "$user" >/dev/null 2>&1; then chroot "$system" userdel -r "$user" >/dev/null 2>&1 || true; fi
rm -rf "$system/home/$user"
chroot "$system" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$system/etc/sudoers.d/$user"
chmod 440 "$system/etc/sudoers.d/$user"
uid=$(chroot "$system" id -u "$user")
gid=$(chroot "$system" id -g "$user")
# A fresh clone of the commit, as the user would have made it.
git clone --quiet --no-checkout --no-hardlinks "$root_dir" "$system/home/$user/qorvan2"
git -C "$system/home/$user/qorvan2" checkout --quiet --detach "$commit"
chown -R "$uid:$gid" "$system/home/$user/qorvan2"
echo "== checking $(git -C "$root_dir" log -1 --format='%h %s' "$commit") on Debian $release"

# inside COMMAND: runs COMMAND in the system as the user, in a login shell,
# with /proc, /sys and /dev mounted in a mount namespace of its own.  With
# --offline, also without network and in a process namespace of its own.
inside() {
  local ns=(--mount --propagation private --pid --fork --kill-child)
  if [[ $1 == --offline ]]; then ns+=(--net); shift; fi
  unshare "${ns[@]}" bash -euo pipefail -c '
    system=$1 user=$2; shift 2
    trap "umount -l \"\$system/tmp\" \"\$system/dev/pts\" \"\$system/dev\" \"\$system/sys\" \"\$system/proc\" 2>/dev/null || true" EXIT
    mount -t proc proc "$system/proc"
    mount -t sysfs sys "$system/sys"
    mount --bind /dev "$system/dev"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$system/dev/pts"
    mount -t tmpfs tmpfs "$system/tmp"   # empty each time: pids repeat in a new namespace
    ip link set lo up 2>/dev/null || true
    # An installed system has a UTF-8 locale (debootstrap sets none), which
    # Qt asks for, and says so on standard error otherwise.
    chroot "$system" /usr/sbin/runuser -l "$user" -c "export LANG=C.UTF-8; $*"
  ' inside "$system" "$user" "$@"
}

# Only the release's own packages: the project's install step (debian/control).
inside "cd qorvan2 && bash scripts/install-deps.sh"
lap "installing the packages (scripts/install-deps.sh)"

# make play must build the game and start it: it is given time to show its
# first window on the offscreen platform, then closed.
cat >"$system/home/$user/play-check" <<'EOF'
cd qorvan2
QT_QPA_PLATFORM=offscreen make play JOBS="$1" >../play.log 2>&1 &
make=$!
game=
while [[ -z $game ]]; do
  for p in /proc/[0-9]*; do [[ $(cat "$p/comm" 2>/dev/null) == qorvan2 ]] && game=${p#/proc/}; done
  [[ -n $game ]] || kill -0 "$make" 2>/dev/null || { tail -n 60 ../play.log; echo "make play ended without starting the game"; exit 1; }
  sleep 1
done
sleep 10
kill -0 "$game" || { tail -n 60 ../play.log; echo "the game did not keep running"; exit 1; }
kill "$game"
wait "$make" || true
echo "make play built the game and started it"
EOF
inside --offline "bash ~/play-check $jobs"
lap "make play (build the game, start it)"

inside --offline "cd qorvan2 && make $targets JOBS=$jobs"
lap "make $targets"
echo "== Debian $release: make play and make $targets passed"
