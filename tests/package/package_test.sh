#!/usr/bin/env bash
# Makes the Debian package of a build tree, unpacks it into a temporary root, checks its desktop
# entry and metadata, and plays the unpacked game headless from the home screen into the
# dress-up: it must find its own content there and exit 0.
#   tests/package/package_test.sh BUILD_TREE
set -euo pipefail
tree=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/glim-package.XXXXXX")
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT
fail() {
    keep=1
    echo "FAIL: $*" >&2
    echo "(files kept in $work)" >&2
    exit 1
}

cpack -G DEB --config "$tree/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
debs=("$work"/pkg/*.deb)
[ -f "${debs[0]}" ] || fail "no .deb in $work/pkg"
deb=${debs[0]}
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image libsdl2-ttf libsdl2-mixer libfontconfig1 libsqlite3 libcurl \
    libwebp7 libwebpmux3 fonts-dejavu-core; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/glimmerly usr/share/glimmerly/scenes/Home.json usr/share/glimmerly/Common/icon.svg \
    usr/share/icons/hicolor/scalable/apps usr/share/icons/hicolor/256x256/apps \
    usr/share/applications usr/share/metainfo; do
    [ -e "$root/$f" ] || fail "the package holds no $f"
done
if find "$root/usr/share/glimmerly" -name '*.md' | grep -q .; then fail "notes for developers were packaged"; fi

desktop=("$root"/usr/share/applications/*.desktop)
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate rejects $(basename "${desktop[0]}")"
appstreamcli validate --no-net --pedantic "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli rejects $(basename "${metainfo[0]}")"; }
icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48 px icon named $icon"

cat >"$work/script.txt" <<SCRIPT
setting HouseAds.LoadDelay 0
wait 4
click Play
wait 1.5
click DressUp
wait 2
screenshot $work/dressup.png
dump $work/dressup.json
SCRIPT
# From a folder of its own, so nothing is found by the current folder.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && "$root/usr/bin/glimmerly" --headless --data-dir "$work/data" \
    --script "$work/script.txt" --log "$work/game.log" >"$work/out.txt" 2>&1) ||
    { cat "$work/out.txt" >&2; fail "the unpacked game did not exit 0"; }
grep -q '"UICanvas/DressUpUI/SidePanel' "$work/dressup.json" || fail "the run did not reach the dress-up"
[ -s "$work/dressup.png" ] || fail "no screenshot of the dress-up"
if grep -qi "no scenes folder\|cannot load\|no such file" "$work/game.log"; then
    grep -i "no scenes folder\|cannot load\|no such file" "$work/game.log" | head -5 >&2
    fail "the unpacked game missed some of its content"
fi
if [ -n "${GLIM_PACKAGE_SCREENSHOT:-}" ]; then cp "$work/dressup.png" "$GLIM_PACKAGE_SCREENSHOT"; fi

# Run from its build tree, the game finds the tree's content on its own.
(cd "$work/elsewhere" && "$tree/app/glimmerly" --headless --frames 2 --data-dir "$work/data-tree" \
    >"$work/tree.txt" 2>&1) || { cat "$work/tree.txt" >&2; fail "the build tree's game did not start"; }

# Without its content beside it, the game says so and stops.
mv "$root/usr/share/glimmerly" "$root/usr/share/glimmerly.away"
status=0
"$root/usr/bin/glimmerly" --headless --frames 1 --data-dir "$work/data" >"$work/none.txt" 2>&1 || status=$?
[ "$status" != 0 ] || fail "the game ran with no content"
grep -q "no game content found" "$work/none.txt" || fail "no word on the missing content: $(cat "$work/none.txt")"
echo "ok: the unpacked game played into the dress-up"
