#!/usr/bin/env bash
# Packs this build as the Debian package, unpacks it into a scratch root and
# starts the installed programs from there: they must find their language
# files where the package put them and keep their settings in the user's folder.
#   check-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
dpkg-deb -f "$deb" Section | grep -qx hamradio
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
dpkg -x "$deb" "$work/root"
usr=$work/root/usr
for f in bin/RK40Cps bin/rk40cli bin/rk40sim share/rk40cps/English.Ini share/rk40cps/Chinese.Ini \
         share/applications/rk40cps.desktop share/mime/packages/rk40cps.xml \
         share/icons/hicolor/scalable/apps/rk40cps.svg share/icons/hicolor/48x48/apps/rk40cps.png \
         share/icons/hicolor/256x256/apps/rk40cps.png share/man/man1/rk40cli.1.gz; do
    [[ -e $usr/$f || -e $usr/${f%.gz} ]] || { echo "missing in the package: $f"; exit 1; }
done

"$usr/bin/rk40cli" --help | grep -q "RK-40 data files and radios"

export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/RK40Cps"
printf '[SysInfo]\nLanguage_ID=1\nLanguage_SW=English|Chinese\n' > "$XDG_CONFIG_HOME/RK40Cps/SysInfo.Ini"
out=$("$usr/bin/RK40Cps" --self-check 2>/dev/null)
echo "$out"
grep -qx "language file: $usr/share/rk40cps/Chinese.Ini" <<<"$out"
grep -q "File menu: 文件" <<<"$out"
grep -qx "settings file: $XDG_CONFIG_HOME/RK40Cps/SysInfo.Ini" <<<"$out"
grep -q "^Com=" "$XDG_CONFIG_HOME/RK40Cps/SysInfo.Ini"
[[ ! -e $usr/bin/SysInfo.Ini ]]
echo "package ok: $(basename "$deb")"
