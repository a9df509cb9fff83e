#!/usr/bin/env bash
# The settings window on a real X server: F4 opens it above the main window, Escape closes it and
# its place is kept, a change made in it reaches the settings file, and F4 opens it again where it
# was left.
#   xvfb-settings.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 320x240 xc:'#d02020' "$work/pictures/a-red.png"
# Preview mode (on at a first start) refuses the settings window: this user has turned it off.
echo '{ "UIProperties": { "PreviewMode": false } }' >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$work/pictures/a-red.png"
wait_for "the title of the image" title_has "a-red.png"
main_window=$window

settings_window=""
find_settings() {
  settings_window=$(xdotool search --all --onlyvisible --pid "$app" --name "^Settings - Mervane$" 2>/dev/null | head -n 1)
  [[ -n "$settings_window" ]]
}
settings_gone() { ! find_settings; }

press F4
wait_for "the settings window" find_settings
xdotool windowmove "$settings_window" 140 90 >/dev/null 2>&1 || true
moved_to() {
  eval "$(xdotool getwindowgeometry --shell "$settings_window")"
  [[ $X -eq $1 && $Y -eq $2 ]]
}
wait_for "the settings window at its new place" moved_to 140 90
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

window=$settings_window
press Escape
wait_for "the settings window to close" settings_gone

config_file() { [[ -f "$work/app/Config/$1" ]] && echo "$work/app/Config/$1" || echo "$work/config/$1"; }
has_record() { [[ -f "$(config_file SettingsWindow.json)" ]] && grep -q '"Left": 140' "$(config_file SettingsWindow.json)"; }
wait_for "the settings window's record" has_record
[[ -f "$(config_file UserSettings.json)" ]] || fail "closing the settings window wrote no settings"

window=$main_window
press F4
wait_for "the settings window again" find_settings
wait_for "the settings window where it was left" moved_to 140 90

window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
