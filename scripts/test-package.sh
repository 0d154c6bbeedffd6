#!/usr/bin/env bash
# Builds the Debian package and installs it as a user does, with apt, into a
# clean Debian 12 root made for this run from the Debian mirror. There the
# installed program starts on a virtual display and shows its window, opens
# its blank document and writes a report page, the print program writes that
# page as a PDF, the package holds nothing outside /usr, and removing it
# leaves the user's folder. lintian checks the package first.
#
# Needs root (chroot and mounts); asks sudo when not run as root. What the
# run leaves (screenshots, the PDF, logs) is in build/package-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=QTWEBENGINE_DISABLE_SANDBOX "$0" "$@"
fi
# The program and the checks below share one private X display.
if [ -z "${ZANTHE_PACKAGE_DISPLAY:-}" ]; then
  export ZANTHE_PACKAGE_DISPLAY=1
  exec ./scripts/with-display.sh "$0" "$@"
fi

suite=bookworm
mirrors=(
  "deb http://deb.debian.org/debian $suite main"
  "deb http://deb.debian.org/debian $suite-updates main"
  "deb http://deb.debian.org/debian-security $suite-security main"
)
clerk_uid=1000
clerk_home=/home/clerk
appdir_in_home=.local/share/MarquellTavrin/Zanthe
window_title=干部任免审批表
# Seconds the program may take to show its window, to write its report page
# and the print program to write its PDF.
wait_seconds=120

say() { echo "test-package: $*"; }
fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}
# Waits until a command succeeds, for at most wait_seconds.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + wait_seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what"
    sleep 0.25
  done
}

./scripts/build.sh zanthe_package_files
out=$source_dir/build/package-test
rm -rf "$out"
mkdir -p "$out"
rm -f build/zanthe_*.deb
(cd build && cpack -G DEB >"$out/cpack.log") || {
  cat "$out/cpack.log" >&2
  fail "cpack could not make the package"
}
deb=$(ls "$source_dir"/build/zanthe_*_"$(dpkg --print-architecture)".deb)
say "made $(basename "$deb")"
dpkg-deb --info "$deb" >"$out/info.txt"
dpkg-deb --contents "$deb" >"$out/contents.txt"

say "lintian"
lintian --fail-on error --display-info "$deb" | tee "$out/lintian.txt" ||
  fail "lintian reports errors"

work=$(mktemp -d /var/tmp/zanthe-package.XXXXXX)
root=$work/root
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
  fi
  for mount in dev proc sys; do
    if mountpoint -q "$root/$mount"; then
      umount -R "$root/$mount" || umount -R -l "$root/$mount" || true
    fi
  done
  # Never into a folder still mounted from the machine.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

say "making a clean $suite root in $root"
started=$(date +%s)
# The apt variant: the essential packages and apt, nothing else; the package
# lists stay so that apt can resolve the package's dependencies.
mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists "$suite" "$root" "${mirrors[@]}" \
  >"$out/mmdebstrap.log" 2>&1 || {
  cat "$out/mmdebstrap.log" >&2
  fail "mmdebstrap could not make the root"
}
say "clean root made in $(($(date +%s) - started)) s"

mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount -t tmpfs -o mode=755 dev "$root/dev"
for node in null zero full random urandom tty; do
  touch "$root/dev/$node"
  mount --bind "/dev/$node" "$root/dev/$node"
done
mkdir -p "$root/dev/shm" "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Inside the root, as root.
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

say "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/root/"
started=$(date +%s)
# Only what the package asks for: the recommended packages would hide a
# missing dependency.
in_root sh -c "cd /root && apt-get install -y --no-install-recommends ./$(basename "$deb")" \
  >"$out/install.log" 2>&1 || {
  tail -n 50 "$out/install.log" >&2
  fail "apt-get could not install the package"
}
say "installed in $(($(date +%s) - started)) s"

say "dpkg -L zanthe"
in_root dpkg -L zanthe >"$out/files.txt"
outside=$(grep -v -e '^/\.$' -e '^/usr$' -e '^/usr/' "$out/files.txt" || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
corvane=$(grep '/Corvane$' "$out/files.txt") || fail "the package holds no print program"

# A user of the desktop, with a home of its own.
echo "clerk:x:$clerk_uid:$clerk_uid::$clerk_home:/bin/sh" >>"$root/etc/passwd"
echo "clerk:x:$clerk_uid:" >>"$root/etc/group"
mkdir -p "$root$clerk_home"
chown "$clerk_uid:$clerk_uid" "$root$clerk_home"
appdir=$root$clerk_home/$appdir_in_home
# The clerk runs a program in the root (chroot and env hand over to it, so a
# program started in the background has the process id $! names). The X
# display is reached through its abstract socket, which a chroot shares with
# the machine.
as_clerk=(chroot --userspec="$clerk_uid:$clerk_uid" "$root" env -i PATH=/usr/bin:/bin
  HOME="$clerk_home" USER=clerk LANG=C.UTF-8 DISPLAY="$DISPLAY" QTWEBENGINE_DISABLE_SANDBOX=1)

say "Zanthe starts"
"${as_clerk[@]}" Zanthe >"$out/zanthe.log" 2>&1 &
program_pid=$!
window=""
find_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id")" = "$window_title" ]; then
      window=$id
      return 0
    fi
  done
  return 1
}
wait_for "the main window did not show" find_window
# A new document made from the shipped blank document, in the folder that
# the first start filled from /usr/share/zanthe.
wait_for "no blank document was opened" test -f "$appdir/未命名.tvx"
[ -f "$appdir/help/index.html" ] || fail "the first start did not copy the shipped data"
# Not blank: a window of one colour has one or two colours with its frame.
screenshot() { import -window root "$1"; }
colours() { identify -format '%k' "$1"; }
enough_colours() {
  screenshot "$out/window.png"
  [ "$(colours "$out/window.png")" -gt 16 ]
}
wait_for "the window stays blank" enough_colours

say "the report page"
xdotool windowfocus --sync "$window"
# 视图(V) > 数据应用视图(A): the report of the open document.
xdotool key alt+v
xdotool key a
wait_for "no report page was written" test -s "$appdir/报表.htm"
report_text() { iconv -f GB18030 -t UTF-8 "$appdir/报表.htm"; }
report_text | grep -q "$window_title" || fail "the report page is not the approval form"
lumeth_loaded() { grep -q '/libLumeth.so' "/proc/$program_pid/maps"; }
wait_for "the report view control was not loaded" lumeth_loaded
# The page drawn: the report pane is the one large area of its grey (a
# thinned mask drops the odd grey pixel of smoothed text elsewhere), and the
# form's lines and text are dark on the page inside it.
pane_grey='rgb(128,128,128)'
page_drawn() {
  local pane dark
  screenshot "$out/report.png"
  pane=$(convert "$out/report.png" -alpha off -fill black +opaque "$pane_grey" \
    -fill white -opaque "$pane_grey" -morphology Erode Square:3 -format '%@' info:)
  [[ $pane =~ ^([0-9]+)x([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 100 ] &&
    [ "${BASH_REMATCH[2]}" -ge 100 ] || return 1
  dark=$(convert "$out/report.png" -alpha off -crop "$pane" -colorspace gray -threshold 40% \
    -negate -format '%[fx:round(mean*w*h)]' info:)
  [ "$dark" -gt 1000 ]
}
wait_for "the report page was not drawn" page_drawn
kill "$program_pid"
wait "$program_pid" || true
program_pid=""

say "Corvane --pdf"
"${as_clerk[@]}" "$corvane" " 12000* 9000O1" --pdf "$clerk_home/报表.pdf" >"$out/corvane.log" 2>&1 || {
  cat "$out/corvane.log" >&2
  fail "Corvane did not write the PDF"
}
cp "$root$clerk_home/报表.pdf" "$out/report.pdf"
pdfinfo "$out/report.pdf" >"$out/pdfinfo.txt" || fail "the PDF is not sound"
pdftotext "$out/report.pdf" - | grep -q "$window_title" || fail "the PDF lacks the page's text"

say "apt-get remove zanthe"
in_root apt-get remove -y zanthe >"$out/remove.log" 2>&1 || {
  cat "$out/remove.log" >&2
  fail "apt-get could not remove the package"
}
[ ! -e "$root/usr/bin/Zanthe" ] || fail "the program stayed after removal"
for file in 未命名.tvx 报表.htm help/index.html; do
  [ -f "$appdir/$file" ] || fail "removal took the user's $file"
done
[ -f "$root$clerk_home/报表.pdf" ] || fail "removal took the user's PDF"

say "passed"
