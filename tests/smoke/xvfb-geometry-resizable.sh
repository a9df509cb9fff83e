#!/usr/bin/env bash
# A window sized by hand (auto-fit off) keeps the place and size of the settings, and the first
# picture is laid out for the room it really has: a small picture at its own size in the middle, a
# large one fitted, never magnified from the middle toward a corner.
#   xvfb-geometry-resizable.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1920x1080
source "$(dirname "$0")/xvfb-lib.sh"
source "$(dirname "$0")/geometry-lib.sh"

mervane_prepare
mkdir -p "$work/small" "$work/large"
convert -size 120x90 xc:'#2040d0' "$work/small/a.png"
convert -size 800x600 xc:'#d02020' "$work/small/b.jpg"
convert -size 4000x300 xc:'#a020d0' "$work/large/wide.png"
cat >"$work/config/UserSettings.json" <<'EOF'
{ "UIProperties": { "PreviewMode": false },
  "WindowProperties": { "AutoFit": false, "Left": 300, "Top": 200, "Width": 900, "Height": 700 } }
EOF

# Colour of the pixel DX, DY away from the window's middle.
from_centre() {
  local X Y WIDTH HEIGHT
  window_geometry
  grab_screen
  grabbed_pixel $((X + WIDTH / 2 + $1)) $((Y + HEIGHT / 2 + $2))
}
# The picture covers the point DX, DY away from the middle (with colour COLOUR), or does not.
covers() { colour_near "$3" "$(from_centre "$1" "$2")"; }
leaves() { ! covers "$@"; }
placed_by_settings() {
  local X Y WIDTH HEIGHT
  window_geometry
  ((X == 300 && Y == 200 && WIDTH == 900 && HEIGHT == 700))
}

xvfb_start

mervane_start "$work/small/a.png"
wait_for "the window where the settings put it" placed_by_settings
wait_for "the small picture in the middle" covers 0 0 '#2040d0'
# 120x90 at its own size: 70 pixels right of the middle and 60 below it lie outside the picture.
wait_for "the small picture at its own size" leaves 70 0 '#2040d0'
leaves 0 60 '#2040d0' || fail "the small picture is drawn magnified"
covers -50 -35 '#2040d0' || fail "the small picture is not centred"

press Right
wait_for "the second picture" title_has "b.jpg"
# 800x600 in a 900x700 window: drawn whole, as far left and up of the middle as right and down.
wait_for "the second picture in the middle" covers 0 0 '#d02020'
wait_for "the second picture whole" covers -380 -250 '#d02020'
covers 380 250 '#d02020' || fail "the second picture is cut"
leaves 420 0 '#d02020' || fail "the second picture is drawn magnified"
mervane_close

mervane_start "$work/large/wide.png"
wait_for "the window where the settings put it" placed_by_settings
# 4000x300 fitted to the width: a band across the middle, not the whole height.
wait_for "the wide picture in the middle" covers 0 0 '#a020d0'
wait_for "the wide picture fitted" covers -430 0 '#a020d0'
leaves 0 60 '#a020d0' || fail "the wide picture is drawn magnified"
mervane_close

check_log_clean
echo "smoke: passed"
