#!/usr/bin/env bash
# The Debian packages as built: what each holds and depends on, then both
# unpacked into a scratch root and the programs started from there. They must
# find their language files where the package put them and keep their
# settings in the user's folder.
#   check-package.sh DIR   (DIR holds rk40cps_*.deb and rk40cli_*.deb)
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package check: $*"; exit 1; }
gui=$(ls "$dir"/rk40cps_*.deb)
cli=$(ls "$dir"/rk40cli_*.deb)
version=$(dpkg-deb -f "$gui" Version)

for deb in "$gui" "$cli"; do
    [[ $(dpkg-deb -f "$deb" Section) == hamradio ]] || fail "$deb is not in hamradio"
    dpkg -x "$deb" "$work/root"
done
# The tool runs without the desktop libraries; the program needs the tool's package.
cli_depends=$(dpkg-deb -f "$cli" Depends)
grep -q libqt6core6 <<<"$cli_depends" && grep -q libqt6serialport6 <<<"$cli_depends" || fail "rk40cli: $cli_depends"
! grep -Eq 'libqt6(gui|widgets)' <<<"$cli_depends" || fail "rk40cli needs desktop libraries: $cli_depends"
gui_depends=$(dpkg-deb -f "$gui" Depends)
grep -q "rk40cli (= $version)" <<<"$gui_depends" && grep -q libqt6widgets6 <<<"$gui_depends" || fail "rk40cps: $gui_depends"
grep -q fonts-wqy-microhei <<<"$(dpkg-deb -f "$gui" Recommends)" || fail "rk40cps recommends no CJK font"
# print needs the desktop package's drawing part.
grep -qx rk40cps <<<"$(dpkg-deb -f "$cli" Suggests)" || fail "rk40cli does not suggest rk40cps"

# Where each file lands.
owned() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|'; }
expect() {  # package, files
    local contents
    contents=$(owned "$1")
    for f in "${@:2}"; do grep -qx "$f" <<<"$contents" || fail "$(basename "$1") lacks $f"; done
}
expect "$cli" /usr/bin/rk40cli /usr/bin/rk40sim /usr/share/bash-completion/completions/rk40cli \
       /usr/share/man/man1/rk40cli.1.gz /usr/share/man/man1/rk40sim.1.gz \
       /usr/share/rk40cps/English.Ini /usr/share/rk40cps/Chinese.Ini /usr/share/doc/rk40cli/copyright \
       /usr/share/doc/rk40cli/README.Debian
expect "$gui" /usr/bin/RK40Cps /usr/share/applications/rk40cps.desktop /usr/share/mime/packages/rk40cps.xml \
       /usr/share/metainfo/org.example.rk40cps.metainfo.xml /usr/share/icons/hicolor/scalable/apps/rk40cps.svg \
       /usr/share/icons/hicolor/48x48/apps/rk40cps.png /usr/share/icons/hicolor/256x256/apps/rk40cps.png \
       /usr/share/man/man1/RK40Cps.1.gz /usr/share/doc/rk40cps/copyright /usr/libexec/rk40cps/rk40print \
       /usr/share/rk40cps/manual/en/index.md /usr/share/rk40cps/main-window.png
# The manual is read in the desktop program's help window: it is not the tool's.
! owned "$cli" | grep -Eq '/usr/share/rk40cps/(manual|.*\.png)' || fail "rk40cli holds the manual"
usr=$work/root/usr
appstreamcli validate --no-net --strict "$usr"/share/metainfo/*.metainfo.xml
desktop-file-validate "$usr/share/applications/rk40cps.desktop"
for program in bin/RK40Cps bin/rk40cli bin/rk40sim libexec/rk40cps/rk40print; do
    file -b "$usr/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
# The debug symbols are split off into their own packages.
for package in rk40cps rk40cli; do
    symbols=$(owned "$dir/$package-dbgsym_${version}_"*.deb)
    grep -q '^/usr/lib/debug/.build-id/.*\.debug$' <<<"$symbols" || fail "no debug symbols for $package"
done

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen
# Every program names the package's upstream version.
for program in RK40Cps rk40cli rk40sim; do
    "$usr/bin/$program" --version | grep -q " ${version%-*}\b" || fail "$program --version is not ${version%-*}"
done
"$usr/bin/rk40cli" --help | grep -q "RK-40 data files and radios"
bash "$here/check-completion.sh" "$usr/bin/rk40cli" "$usr/share/bash-completion/completions/rk40cli"
# Printing finds the desktop package's drawing part beside the installed tool.
"$usr/bin/rk40cli" new -o "$work/new.dat"
"$usr/bin/rk40cli" print "$work/new.dat" -o "$work/new.pdf"
[[ $(head -c 5 "$work/new.pdf") == "%PDF-" ]] || fail "rk40cli print wrote no PDF"

mkdir -p "$XDG_CONFIG_HOME/RK40Cps"
printf '[SysInfo]\nLanguage_ID=1\nLanguage_SW=English|Chinese\n' > "$XDG_CONFIG_HOME/RK40Cps/SysInfo.Ini"
out=$("$usr/bin/RK40Cps" --self-check 2>/dev/null)
echo "$out"
grep -qx "language file: $usr/share/rk40cps/Chinese.Ini" <<<"$out"
grep -q "File menu: 文件" <<<"$out"
grep -qx "settings file: $XDG_CONFIG_HOME/RK40Cps/SysInfo.Ini" <<<"$out"
grep -q "^Com=" "$XDG_CONFIG_HOME/RK40Cps/SysInfo.Ini"
[[ ! -e $usr/bin/SysInfo.Ini ]]
# The autopkgtest, on the programs as packaged.
PATH="$usr/bin:$PATH" AUTOPKGTEST_TMP="$work/autopkgtest" sh -c 'mkdir -p "$AUTOPKGTEST_TMP" && exec "$0"' \
    "$here/../../debian/tests/round-trip" >"$work/autopkgtest.log" 2>&1 ||
    { cat "$work/autopkgtest.log"; fail "the autopkgtest failed"; }
tail -1 "$work/autopkgtest.log"
echo "packages ok: $(basename "$gui") $(basename "$cli")"
