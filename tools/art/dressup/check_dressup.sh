#!/usr/bin/env bash
# Regenerates the dress-up art, rasterises all of it through SDL_image (as the game
# loads it), checks that the clothes hide the layers under them, and lays out three
# full outfits and one contact sheet per category to look at:
#   tools/art/dressup/check_dressup.sh [OUT_DIR]     (default /tmp/dressupcheck)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-/tmp/dressupcheck}
c=$root/content
mkdir -p "$out/layers" "$out/png" "$out/onmodel"
# the checker is built with the game (cmake --build --preset dev --target glim_check_svg)
chk=${CHECK_SVG:-$root/build/dev/tools/art/check_svg}
if [ ! -x "$chk" ]; then cmake --build "$root/build/dev" --target glim_check_svg >/dev/null; fi
python3 "$here/make_dressup_art.py" --layers "$out/layers"

echo "rasterising"
mapfile -t all < <(find "$c/DressUp" "$c/Earrings" "$c/MakeUp" -name '*.svg' | sort)
"$chk" "$out/png" "${all[@]}"

echo "checking coverage"
body=$c/MakeUp/model_body.svg
top=$c/MakeUp/model_top.svg
under=$c/MakeUp/model_second_layer.svg
suit=$out/layers/bodysuit.svg
fails=0
"$chk" --covers 0 "$suit" "$top" "$c/DressUp/Bottoms/0.svg" || fails=1
for d in "$c"/DressUp/Dresses/*.svg; do
    # a dress keeps the blouse hidden: a dress chosen after a bottom leaves the top shown
    "$chk" --covers 0 "$top" "$d" || fails=1
    "$chk" --covers 0 "$suit" "$d" || fails=1
done
for b in "$c"/DressUp/Bottoms/*.svg; do
    "$chk" --covers 0 "$suit" "$top" "$b" || fails=1
done

echo "composing outfits"
D=$c/DressUp
outfit() {  # name, then layers bottom to top
    local name=$1
    shift
    "$chk" --stack "$out/outfit_$name.png" "$@"
}
outfit 1_pink_gown "$body" "$under" "$D/Dresses/0.svg" "$D/Shoes/0.svg" "$D/Necklace/0.svg" "$D/Hairs/0.svg" "$c/Earrings/1.svg" "$D/Crown/0.svg" "$D/Bags/0.svg"
outfit 2_jeans "$body" "$top" "$D/Bottoms/1.svg" "$D/Shoes/2.svg" "$D/Necklace/4.svg" "$D/Hairs/5.svg" "$c/Earrings/2.svg" "$D/Crown/4.svg" "$D/Bags/6.svg"
outfit 3_royal "$body" "$under" "$D/Dresses/13.svg" "$D/Shoes/5.svg" "$D/Necklace/11.svg" "$D/Hairs/11.svg" "$c/Earrings/10.svg" "$D/Crown/5.svg" "$D/Bags/7.svg"

for kind in Dresses Bottoms Shoes Hairs Crown Necklace Bags; do
    files=()
    for f in $(ls "$D/$kind" | sort -n); do
        n=${f%.svg}
        base=("$body")
        [ "$kind" = Bottoms ] && base+=("$top") || base+=("$under")
        "$chk" --stack "$out/onmodel/${kind}_$n.png" "${base[@]}" "$D/$kind/$f"
        files+=("$out/onmodel/${kind}_$n.png")
    done
    "$chk" --sheet "$out/sheet_$kind.png" 360 "${files[@]}"
    "$chk" --sheet "$out/icons_$kind.png" 128 $(ls "$D/Icons/$kind"/*.svg | sort -V)
done
"$chk" --sheet "$out/icons_Earrings.png" 128 $(ls "$D/Icons/Earrings"/*.svg | sort -V)
"$chk" --sheet "$out/ui.png" 220 "$D"/UI/*.svg "$c/MakeUp/shoe_display.svg"

if [ "$fails" != 0 ]; then
    echo "coverage problems (see above)" >&2
    exit 1
fi
echo "all good; pictures in $out"
