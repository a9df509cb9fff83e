#!/usr/bin/env bash
# The appearance page on a real X server: the light theme chosen in the settings window repaints the
# open window at once, is written when the window closes, and is the theme of the next start.
#   xvfb-settings-theme.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 320x240 xc:'#2060d0' "$work/pictures/a-blue.png"
# Preview mode (on at a first start) refuses the settings window: this user has turned it off.
echo '{ "UIProperties": { "PreviewMode": false } }' >"$work/config/UserSettings.json"

settings_window=""
find_settings() {
  settings_window=$(xdotool search --all --onlyvisible --pid "$app" --name "^Settings - Mervane$" 2>/dev/null | head -n 1)
  [[ -n "$settings_window" ]]
}
settings_gone() { ! find_settings; }
# An empty spot of the page area, low in the window.
page_is() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$settings_window")"
  colour_near "$1" "$(pixel_at $((X + WIDTH - 80)) $((Y + HEIGHT - 60)))"
}
# Opens the settings window on the appearance page (the second tab of the strip).
open_appearance() {
  window=$main_window
  press F4
  wait_for "the settings window" find_settings
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$settings_window")"
  xdotool mousemove $((X + 100)) $((Y + 89)) click 1
}

xvfb_start
mervane_start "$work/pictures/a-blue.png"
wait_for "the title of the image" title_has "a-blue.png"
main_window=$window

open_appearance
wait_for "the dark page" page_is "#2B2B2B"
# The theme list, then its second entry.
eval "$(xdotool getwindowgeometry --shell "$settings_window")"
xdotool mousemove $((X + 445)) $((Y + 107)) click 1
pause 0.5
xdotool mousemove $((X + 345)) $((Y + 163)) click 1
wait_for "the light page" page_is "#FFFFFF"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

window=$settings_window
press Escape
wait_for "the settings window to close" settings_gone
config_file() { [[ -f "$work/app/Config/$1" ]] && echo "$work/app/Config/$1" || echo "$work/config/$1"; }
light_saved() { grep -q '"Dark": false' "$(config_file UserSettings.json)"; }
wait_for "the light theme in the settings file" light_saved

window=$main_window
mervane_close
check_log_clean

# The next start reads the light theme.
mervane_start "$work/pictures/a-blue.png"
wait_for "the title of the image" title_has "a-blue.png"
main_window=$window
open_appearance
wait_for "the light page after a restart" page_is "#FFFFFF"
window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
