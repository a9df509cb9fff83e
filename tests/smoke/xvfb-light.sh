#!/usr/bin/env bash
# The light theme on a real X server: the settings window's tab icons are drawn dark on the white
# strip (their white parts take the text colour), not white on white.
#   xvfb-light.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 320x240 xc:'#2060d0' "$work/pictures/a-blue.png"
# Preview mode (on at a first start) refuses the settings window: this user has turned it off.
printf '{ "UIProperties": { "PreviewMode": false }, "Theme": { "Dark": false } }\n' >"$work/config/UserSettings.json"

settings_window=""
find_settings() {
  settings_window=$(xdotool search --all --onlyvisible --pid "$app" --name "^Settings - Mervane$" 2>/dev/null | head -n 1)
  [[ -n "$settings_window" ]]
}
# An empty spot of the page area, low in the window.
page_is() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$settings_window")"
  colour_near "$1" "$(pixel_at $((X + WIDTH - 80)) $((Y + HEIGHT - 60)))"
}
# The darkest grey (0 black .. 1 white) in the icon box of the tab strip's row $1 (0 the first).
tab_icon_darkest() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$settings_window")"
  import -window root -crop "28x16+$((X + 20))+$((Y + 40 + 36 * $1))" png:- 2>/dev/null |
    convert - -colorspace Gray -format '%[fx:minima]' info:
}
tab_icon_is_dark() { awk -v v="$(tab_icon_darkest "$1")" 'BEGIN { exit !(v != "" && v < 0.45) }'; }

xvfb_start
mervane_start "$work/pictures/a-blue.png"
wait_for "the title of the image" title_has "a-blue.png"
main_window=$window

press F4
wait_for "the settings window" find_settings
wait_for "the light page" page_is "#FFFFFF"
# Rows 1 (Appearance) and 3 (Image) are not selected: their icons lie on the white strip.
wait_for "a dark Appearance tab icon" tab_icon_is_dark 1
wait_for "a dark Image tab icon" tab_icon_is_dark 3
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
