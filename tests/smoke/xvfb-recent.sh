#!/usr/bin/env bash
# The recent files in the real window: a picture shown in one run is listed in the next run's
# recent-files submenu of the context menu, and choosing it there opens it again. Then the file
# search: a name typed at full speed with Down and Enter right after it opens the match.
#   xvfb-recent.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures/one" "$work/pictures/two"
convert -size 800x600 xc:'#d02020' "$work/pictures/one/a.png"
convert -size 800x600 xc:'#2040d0' "$work/pictures/two/b.png"
convert -size 800x600 xc:'#20c040' "$work/pictures/one/tiny.png"
# Preview mode keeps the context menu short: the recent files follow the entries it always shows.
echo '{ "UIProperties": { "PreviewMode": true } }' >"$work/config/UserSettings.json"
history_has() { grep -q "$1" "$work/config/FileHistory.json" 2>/dev/null; }

xvfb_start
mervane_start "$work/pictures/one/a.png"
wait_for "the first picture" title_has "a.png"
mervane_close
wait_for "the first picture in the history file" history_has "one/a.png"

# The next run lists it: newest first, so b.png heads the list and a.png follows.
mervane_start "$work/pictures/two/b.png"
wait_for "the second picture" title_has "b.png"
wait_for "the second picture on screen" centre_is '#2040d0'
window_geometry
menu_x=$((X + WIDTH / 2 - 200))
menu_y=$((Y + HEIGHT / 2 - 200))
xdotool mousemove "$menu_x" "$menu_y" click 3
pause 1
# Open, Preview mode, Edit image, Mosaic brush, Show in folder, Recent files: Right opens its list
# beside the menu, newest first (b.png, then a.png); a click on the second row opens a.png.
press Down Down Down Down Down Down Right
pause 1
xdotool mousemove $((menu_x + 245)) $((menu_y + 247))
pause 0.5
xdotool click 1
wait_for "the recent file opened again" title_has "a.png"
wait_for "the recent file on screen" centre_is '#d02020'

press ctrl+f
pause 1
xdotool type --delay 0 "ti"
xdotool key Down Return
wait_for "the searched picture" title_has "tiny.png"

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close
wait_for "both pictures in the history file" history_has "two/b.png"
history_has "one/a.png" || fail "the first picture left the history"
check_log_clean
echo "smoke: recent passed"
