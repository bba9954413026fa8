#!/usr/bin/env bash
# Packs the built tree into the Debian package and checks it: its files (every plug-in, template
# and tool), its dependencies, lintian (no error or warning), its desktop entries and AppStream
# metadata, and that every command answers --help and --version without a display. Then runs
# the program as the menu entry starts it, from an unpacked copy of the package, under a virtual
# display, as a user with a fresh data folder: the first-start dialog makes the demo company, the
# administrator signs in by keyboard, and the program has loaded its plug-ins from the unpacked
# copy and copied its templates into the user's data folder, leaving the program folder untouched.
# With PAXMOR_TEST_INSTALL=1 it also installs the package into a fresh Debian root
# (scripts/test-package-install.sh: slow, downloads a base system).
# Needs a finished build (scripts/build.sh); non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD
rm -f build/paxmor_*.deb
work=$(mktemp -d /tmp/paxmor-package.XXXXXX)
(cd build && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; rm -rf "$work"; exit 1; }
deb=$(ls build/paxmor_*.deb)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

# --- Files ---
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/contents"
has() { grep -qxF "$1" "$work/contents" || fail "$deb lacks $1"; }
prog=/usr/lib/paxmor
for f in main acctset report-designer lib/libcore.so lib/libcdbkit.so lib/libreport.so lib/libframework.so db/schema.sql paxmor-installed; do
  has "$prog/$f"
done
for f in build/bin/plunin/*.so; do has "$prog/plunin/$(basename "$f")"; done
(cd "$root_dir" && find cfg dot -type f) | while read -r f; do has "$prog/$f"; done
for f in /usr/bin/paxmor /usr/bin/paxmor-acctset /usr/bin/paxmor-report-designer \
         /usr/share/applications/paxmor.desktop /usr/share/applications/paxmor-report-designer.desktop \
         /usr/share/icons/hicolor/48x48/apps/paxmor.png /usr/share/icons/hicolor/256x256/apps/paxmor.png \
         /usr/share/icons/hicolor/scalable/apps/paxmor.svg /usr/share/icons/hicolor/scalable/apps/paxmor-report-designer.svg \
         /usr/share/icons/hicolor/48x48/apps/paxmor-report-designer.png \
         /usr/share/metainfo/invalid.vornix.paxmor.metainfo.xml \
         /usr/share/doc/paxmor/copyright /usr/share/doc/paxmor/changelog.Debian.gz /usr/share/lintian/overrides/paxmor \
         /usr/share/man/man1/paxmor.1.gz /usr/share/man/man1/paxmor-acctset.1.gz /usr/share/man/man1/paxmor-report-designer.1.gz \
         /usr/share/man/zh_CN/man1/paxmor.1.gz /usr/share/man/zh_CN/man1/paxmor-acctset.1.gz \
         /usr/share/man/zh_CN/man1/paxmor-report-designer.1.gz; do
  has "$f"
done
grep -q '^/usr/lib/paxmor/.*\(_test\|tests\|bench\|gallery\|iconexport\)' "$work/contents" && fail "tests or tools for developers in the package"

# --- Control fields ---
[ "$(dpkg-deb -f "$deb" Package)" = paxmor ] || fail "package name"
version=$(dpkg-deb -f "$deb" Version)
[ "${version%-*}" = "$(sed -n 's/^project(Paxmor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] || fail "version $version"
[ "$(dpkg-deb -f "$deb" Section)" = office ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
# From the binaries (dpkg-shlibdeps), and what is only loaded at run time.
for d in libqt6core6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libquazip1-qt6-1 libfreexl1 libc6 libqt6sql6-sqlite fonts-noto-cjk; do
  [[ ",$depends" == *[\ ,]$d[\ ,\(]* || ",$depends," == *[\ ,]$d,* ]] || fail "Depends lacks $d: $depends"
done
description=$(dpkg-deb -f "$deb" Description)
[[ $description == *中小工厂* ]] || fail "no Chinese description"
[[ $description == *"small manufacturing"* ]] || fail "no English description"
dpkg-deb -I "$deb" > "$work/info"
grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(preinst|postinst|prerm|postrm)' "$work/info" && fail "maintainer scripts in the package"

# --- lintian: no error and no warning (informational and pedantic notes are shown) ---
lintian -EvIL +pedantic --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log" >&2; fail "lintian found errors or warnings"; }
grep -E '^[IPX]: ' "$work/lintian.log" || true

# --- Unpacked copy ---
dpkg-deb -x "$deb" "$work/root"
changelog_version=$(zcat "$work/root/usr/share/doc/paxmor/changelog.Debian.gz" | sed -n '1s/^paxmor (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, the package $version"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/"*.metainfo.xml >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log" >&2; fail "the AppStream metadata does not validate"; }

# Every command answers --help and --version under its installed name, without a display.
for c in paxmor paxmor-acctset paxmor-report-designer; do
  for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/$c" $option 2>&1) \
      || fail "$c $option exits with $?: $out"
    [[ $out == *"$c"* ]] || fail "$c $option does not name the command: $out"
  done
done
for f in "$work/root$prog/main" "$work/root$prog/acctset" "$work/root$prog/plunin/"*.so; do
  missing=$(ldd "$f" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$f does not find $missing"
  core=$(ldd "$f" | awk '$1 == "libcore.so" {print $3}')
  [ "$(realpath "$core")" = "$work/root$prog/lib/libcore.so" ] || fail "$f takes libcore.so from '$core'"
done

desktop=$work/root/usr/share/applications/paxmor.desktop
entry() { sed -n "s/^$2=//p" "$1" | head -1; }
[ "$(entry "$desktop" Name)" = "Paxmor 4.0" ] || fail "desktop entry name"
[ -n "$(entry "$desktop" 'Name\[zh_CN\]')" ] || fail "desktop entry without a Chinese name"
[ "$(entry "$desktop" Categories)" = "Office;Finance;" ] || fail "desktop entry categories"
[ "$(entry "$desktop" Icon)" = paxmor ] || fail "desktop entry icon"
designer=$work/root/usr/share/applications/paxmor-report-designer.desktop
[ -x "$work/root/usr/bin/$(entry "$designer" Exec | cut -d' ' -f1)" ] || fail "the report designer's entry starts nothing"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" "$designer" || fail "desktop entries do not validate"
fi
command=$work/root/usr/bin/$(entry "$desktop" Exec | cut -d' ' -f1)
[ -x "$command" ] || fail "the menu entry's command $command is not there"

# --- First start as a new user, under a virtual display ---
export XDG_DATA_HOME=$work/user/data XDG_CONFIG_HOME=$work/user/config TMPDIR=$work/user/tmp
mkdir -p "$XDG_CONFIG_HOME" "$TMPDIR"
unset PAXMOR_HOME QT_QPA_PLATFORM
for n in $(seq 1 50); do display=:$((RANDOM % 400 + 500)); [ -e "/tmp/.X11-unix/X${display#:}" ] || break; done
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
export DISPLAY=$display
for i in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$command" >"$work/main.log" 2>&1 & main=$!; pids+=($main)

window() {  # window id of the visible window titled $1 (a pattern), waiting up to $2 seconds
  local w=""
  for i in $(seq 1 $(($2 * 4))); do
    kill -0 "$main" 2>/dev/null || { cat "$work/main.log" >&2; fail "the program ended while waiting for '$1'"; }
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.25
  done
  cat "$work/main.log" >&2
  fail "no window '$1' after $2 s"
}
w=$(window '^建立帐套$' 120)
xdotool windowfocus --sync "$w"; sleep 0.3
xdotool key Return   # the demo company is the preselected choice
w=$(window '^登陆$' 180)
xdotool windowfocus --sync "$w"; sleep 0.5
xdotool type --delay 60 admin; xdotool key Return   # the administrator is filled in, the password has the focus
window '操作员:admin' 120 >/dev/null

home=$XDG_DATA_HOME/paxmor
grep -qx '\[演示帐套\]' "$home/database.ini" || fail "no demo company in $home/database.ini"
last=$(sqlite3 "$home/data/演示帐套.db" "SELECT 操作员 || '|' || 描述 FROM LOG ORDER BY 编号 DESC LIMIT 1")
[ "$last" = "admin|登陆系统 成功" ] || fail "the administrator's login is not the last row of the log: $last"
(cd "$root_dir" && find cfg dot -type f) | while read -r f; do [ -f "$home/$f" ] || fail "template $f not copied to $home"; done
[ -s "$home/shipped-templates.txt" ] || fail "the home folder does not remember which templates it got"
for f in "$work/root$prog/plunin/"*.so; do
  grep -qF "$f" "/proc/$main/maps" || fail "plug-in $f not loaded"
done
[ -z "$(find "$work/root$prog" -newer "$work/contents" -print -quit)" ] || fail "the program wrote into its own folder"
if [ "${PAXMOR_TEST_INSTALL:-0}" = 1 ]; then
  scripts/test-package-install.sh "$deb"
fi
echo "package test: $deb passed (files, dependencies, lintian, desktop entries, AppStream metadata, command-line manners, first start and login from an unpacked copy)"
