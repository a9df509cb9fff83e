#!/usr/bin/env bash
# The look on a real display: behind a transparent picture B cycles the image-area backgrounds (the
# second press shows the checkerboard, white and dark squares side by side) and the choice is saved;
# a start with the light theme draws the title bar light.
#   xvfb-style.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 xc:none "$work/pictures/clear.png"

# Two neighbouring pixels 15 apart in the middle of the window: one square of each colour.
checkerboard_shown() {
  local X Y WIDTH HEIGHT
  window_geometry
  local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
  local a b
  a=$(pixel_at "$cx" "$cy")
  b=$(pixel_at $((cx + 15)) "$cy")
  { colour_near '#ffffff' "$a" && colour_near '#1f1f1f' "$b"; } || { colour_near '#1f1f1f' "$a" && colour_near '#ffffff' "$b"; }
}

xvfb_start
mervane_start "$work/pictures/clear.png"
wait_for "the picture's title" title_has "clear.png"
press b
press b
wait_for "the checkerboard behind the picture" checkerboard_shown
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close

settings="$work/app/Config/UserSettings.json"
[[ -f "$settings" ]] || settings="$work/config/UserSettings.json"
grep -q '"BgColorChoice": 2' "$settings" || fail "the background choice was not saved: $(grep BgColorChoice "$settings")"

# The light theme, with the bars shown.
sed -i 's/"Dark": true/"Dark": false/; s/"PreviewMode": true/"PreviewMode": false/' "$settings"
title_bar_light() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near '#ffffff' "$(pixel_at $((X + WIDTH / 2)) $((Y + 6)))"
}
mervane_start "$work/pictures/clear.png"
wait_for "the picture's title" title_has "clear.png"
wait_for "a light title bar" title_bar_light
mervane_close

check_log_clean
echo "smoke: passed"
