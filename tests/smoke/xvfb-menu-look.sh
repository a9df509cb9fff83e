#!/usr/bin/env bash
# Menus on a real display: a right click on the bottom bar near the window's lower right corner opens
# its menu turned up and to the left, inside the window, on an opaque panel; Escape closes it.
#   xvfb-menu-look.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
# Larger than the window in both directions, so the picture fills the image area.
convert -size 4000x3000 xc:'#d01010' "$work/pictures/red.png"
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$work/pictures/red.png"
wait_for "the picture's title" title_has "red.png"
X=0 Y=0 WIDTH=0 HEIGHT=0
window_geometry
click_x=$((X + WIDTH - 12)) click_y=$((Y + HEIGHT - 12))
probe_x=$((X + WIDTH - 70)) probe_y=$((Y + HEIGHT - 110))
picture_at_probe() { colour_near '#d01010' "$(pixel_at "$probe_x" "$probe_y")"; }
menu_at_probe() { colour_near '#2b2b2b' "$(pixel_at "$probe_x" "$probe_y")"; }
wait_for "the picture above the bottom bar" picture_at_probe

xdotool mousemove "$click_x" "$click_y" click 3
wait_for "the menu turned up and left of the pointer" menu_at_probe
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

press Escape
wait_for "the menu closed by Escape" picture_at_probe
mervane_close

check_log_clean
echo "smoke: passed"
