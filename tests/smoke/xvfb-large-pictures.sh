#!/usr/bin/env bash
# Large pictures: stepping through a folder of 24-megapixel photographs draws each one at once, and
# the viewer holds the pictures of its preload window as display copies, far less than their decoded
# full size; zoomed in, the picture on show gets its full resolution back.
#   xvfb-large-pictures.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
# Eight pictures of 6000 x 4000 pixels in distinct colours (decoded, 96 MB each; the preload window
# takes them all), the first with a one-pixel grid at its centre that only its full resolution shows.
mkdir -p "$work/pictures"
colours=('#c02020' '#20a040' '#2040c0' '#c0c020' '#20c0c0' '#c020c0' '#808020' '#208080')
for i in "${!colours[@]}"; do
  convert -size 6000x4000 "xc:${colours[$i]}" -quality 85 "$work/pictures/$(printf %02d "$i").jpg"
done
convert "$work/pictures/00.jpg" -fill white -draw 'rectangle 2900,1900 3100,2100' \
  -fill black -draw "$(for x in $(seq 2900 2 3100); do printf 'line %d,1900 %d,2100 ' "$x" "$x"; done)" \
  -quality 95 "$work/pictures/00.jpg"

xvfb_start
mervane_start "$work/pictures/01.jpg"
wait_for "the first picture on screen" centre_is "${colours[1]}"
for i in 2 3 4 5 6 7; do
  press Right
  wait_for "picture $i on screen" centre_is "${colours[$i]}"
done
press ctrl+Left
wait_for "the first picture of the folder" title_has "00.jpg"

# All eight decoded at full size would take 768 MB on their own.
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app/status")
echo "smoke: peak resident memory $((peak / 1024)) MB"
((peak < 600 * 1024)) || fail "the viewer held $((peak / 1024)) MB for eight pictures"

# Zoomed far in, the grid's lines are drawn apart: the full picture replaced the display copy.
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do press KP_Add; done
grid_resolved() {
  local X Y WIDTH HEIGHT x dark=0 light=0
  window_geometry
  for x in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
    case $(pixel_at $((X + WIDTH / 2 + x)) $((Y + HEIGHT / 2))) in
      '#0'*|'#1'*|'#2'*|'#3'*) dark=1 ;;
      '#c'*|'#d'*|'#e'*|'#f'*|'#C'*|'#D'*|'#E'*|'#F'*) light=1 ;;
    esac
  done
  ((dark && light))
}
wait_for "the full picture's lines" grid_resolved
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

mervane_close
check_log_clean
echo "smoke: large pictures passed"
