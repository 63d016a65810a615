#!/usr/bin/env bash
# Makes the user guide's pictures: bash tools/guide-pictures.sh
# Builds the native sandbox, replays the sessions of sandbox/sessions that the guide shows with --png, and
# lays chosen panes of their snapshots (SNAPSHOT-PANE.png) side by side into docs/pictures/NAME.png; and
# copies the palette as the Windows suite photographs it under Wine (palette.png). docs/pictures holds
# exactly these pictures. A picture that shows a change starts with a pane of the state before it.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"

# NAME SESSION SNAPSHOT-PANE...: the panes of one picture, left to right.
pictures=(
  "draw-stroke draw-polyline laid-front placing-top"
  "draw-placed draw-polyline placing-top placed-top placed-persp"
  "draw-ctrl draw-ctrl-placement placing-top placed-front"
  "draw-faces draw-faces laid-front placed-top placed-persp"
  "draw-mirror-strip draw-mirror-turned laid-persp placing-persp placed-persp"
  "draw-sight-lines draw-sight-lines placing-top placing-persp shallow-side"
  "draw-sight-mirrored draw-sight-lines mirrored-front mirrored-top"
  "draw-take-back draw-take-back laid-front taken-back-front two-placed-top depth-forgotten-top"
  "draw-grid draw-grid laid-persp created-side"
  "draw-grid-mirrored draw-grid-mirrored laid-front created-top"
  "move-drag move-symmetry picked-front dragged-front dragged-persp"
  "move-ctrl move-ctrl-turned turned-front dragged-front dragged-top"
  "draw-gesture-1 draw-gesture 1-lay-persp"
  "draw-gesture-2 draw-gesture 2-end-persp"
  "draw-gesture-3 draw-gesture 3-turn-persp"
  "draw-gesture-4 draw-gesture 4-place-persp"
)

bash tools/setup.sh
build_preset native orvinel-sandbox >/dev/null

out=build/guide-pictures
sessions=$(for p in "${pictures[@]}"; do read -r _ session _ <<<"$p"; echo "sandbox/sessions/$session.txt"; done | sort -u)
rm -rf "$out"
# shellcheck disable=SC2086
build/native/orvinel-sandbox --png --out "$out" $sessions >/dev/null

png_size() {  # png_size FILE: "WIDTH HEIGHT" from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                                          $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}'
}

gap=8
rm -f docs/pictures/*.png
mkdir -p docs/pictures
for p in "${pictures[@]}"; do
  read -r name session panes <<<"$p"
  read -r -a panes <<<"$panes"
  images="" x=0 height=0
  for pane in "${panes[@]}"; do
    png=$pane.png
    [[ -f $out/$session/$png ]] || { echo "guide-pictures: $session wrote no $png" >&2; exit 1; }
    read -r w h < <(png_size "$out/$session/$png")
    images+="<image x='$x' y='0' width='$w' height='$h' xlink:href='$png'/>"
    x=$((x + w + gap))
    height=$((h > height ? h : height))
  done
  frame=$out/$session/$name.svg
  {
    echo "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'" \
      "width='$((x - gap))' height='$height'>"
    echo "<rect width='100%' height='100%' fill='white'/>$images</svg>"
  } >"$frame"
  rsvg-convert "$frame" -o "docs/pictures/$name.png"
done

# The palette itself as Windows draws it: the screenshot that the Windows suite takes under Wine.
build_preset windows orvinel_tests >/dev/null
bash tools/wine.sh --gtest build/windows/orvinel_tests.exe --gtest_filter='PaletteScreenshot.*' >/dev/null
cp build/windows/palette.png docs/pictures/palette.png

echo "guide-pictures: $((${#pictures[@]} + 1)) pictures in $root/docs/pictures" \
  "($(du -ch docs/pictures/*.png | tail -n 1 | cut -f 1))"
