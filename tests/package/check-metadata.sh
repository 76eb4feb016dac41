#!/usr/bin/env bash
# The desktop metadata as shipped: the AppStream data and the menu entry pass
# their validators, and the file type claims a file by its content, never by
# a .dat name alone. The newest release listed is this version, and the menu
# entry speaks Chinese too.
#   check-metadata.sh PACKAGING_DIR VERSION
set -euo pipefail
packaging=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

appstreamcli validate --no-net --strict "$packaging"/*.metainfo.xml
desktop-file-validate "$packaging/rk40cps.desktop"
newest=$(grep -o '<release version="[^"]*"' "$packaging"/*.metainfo.xml | head -1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || { echo "the newest release in the AppStream file is $newest, not $version"; exit 1; }
for key in Name Comment GenericName; do
    grep -q "^$key\[zh_CN\]=" "$packaging/rk40cps.desktop" || { echo "the menu entry has no Chinese $key"; exit 1; }
done
# The screenshots are the pictures in docs/, published beside the sources.
for image in $(sed -n 's|.*<image>.*/docs/\(.*\)</image>.*|\1|p' "$packaging"/*.metainfo.xml); do
    [[ -f $packaging/../docs/$image ]] || { echo "a screenshot that docs/ lacks: $image"; exit 1; }
done

mkdir -p "$work/share/mime/packages" "$work/files"
cp "$packaging/rk40cps.xml" "$work/share/mime/packages/"
export XDG_DATA_HOME=$work/share XDG_DATA_DIRS=/usr/share
update-mime-database "$work/share/mime"
grep -qx application/x-rk40-data "$work/share/mime/types"

# name, content, whether it is ours
cases=(
    "radio.dat|PRK40\xff\xff\x00\x01|yes"
    "radio|PRK40\xff\xff\x00\x01|yes"
    "notes.dat|my notes\n|no"
    "radio.txt|PRK40\xff\xff\x00\x01|no"
    "table.dat|\x00\x01\x02\x03PRK40|no"
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name content ours <<<"$c"
    printf "$content" >"$work/files/$name"
    type=$(gio info -a standard::content-type "$work/files/$name" |
           sed -n 's/^ *standard::content-type: //p')
    found=no
    [[ $type == application/x-rk40-data ]] && found=yes
    if [[ $found != "$ours" ]]; then
        echo "$name ($content): $type"
        failed=1
    fi
done
exit $failed
