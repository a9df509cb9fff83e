#!/usr/bin/env bash
# The controls over the picture while the interface is hidden, in the real window: the right arrow
# fades in at the right edge under the pointer and a click on it shows the next picture; the left arrow
# goes back; a right press on an arrow opens the quick navigation pop-up instead of navigating.
#   xvfb-chrome.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#20c040' "$work/pictures/a.png"
convert -size 800x600 xc:'#2040c0' "$work/pictures/b.png"
convert -size 800x600 xc:'#c04020' "$work/pictures/c.png"
cat >"$work/config/UserSettings.json" <<'JSON'
{ "UIProperties": { "PreviewMode": false, "ShowInterface": false, "ShowAltInterfaceButtons": true },
  "WindowProperties": { "AutoFit": false, "Maximized": false, "Left": 100, "Top": 80, "Width": 900, "Height": 700 } }
JSON

# A point of an arrow's button, inset from the window's left or right edge.
arrow_x() {
  local X Y WIDTH HEIGHT
  window_geometry
  if [[ $1 == right ]]; then echo $((X + WIDTH - 20)); else echo $((X + 20)); fi
}
arrow_y() {
  local X Y WIDTH HEIGHT
  window_geometry
  echo $((Y + HEIGHT / 2))
}
arrow_pixel() { pixel_at "$(arrow_x "$1")" "$(arrow_y)"; }
# True when the arrow's point differs from colour $2 (what it showed without the arrow).
arrow_shown() { ! colour_near "$2" "$(arrow_pixel "$1")"; }
centre_covered() { ! centre_is '#20c040'; }
point_at_arrow() {
  local x y
  x=$(arrow_x "$1")
  y=$(arrow_y)
  xdotool mousemove $((x < 640 ? x + 200 : x - 200)) "$y"
  sleep 0.2
  xdotool mousemove "$x" "$y"
}

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the first picture" title_has "a.png"
wait_for "the picture on screen" centre_is '#20c040'
right_bare=$(arrow_pixel right)
left_bare=$(arrow_pixel left)
pause 1
arrow_shown right "$right_bare" && fail "the right arrow shows before the pointer comes near"

point_at_arrow right
wait_for "the right arrow under the pointer" arrow_shown right "$right_bare"
xdotool click 1
wait_for "the next picture" title_has "b.png"
wait_for "the next picture on screen" centre_is '#2040c0'

point_at_arrow left
wait_for "the left arrow under the pointer" arrow_shown left "$left_bare"
xdotool click 1
wait_for "the previous picture" title_has "a.png"

# A right press opens the navigation pop-up over the picture and stays on this picture.
xdotool click 3
wait_for "the navigation pop-up" centre_covered
pause 0.5
title_has "a.png" || fail "the right press navigated"

mervane_close
check_log_clean
echo "smoke: chrome passed"
