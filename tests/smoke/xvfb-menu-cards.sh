#!/usr/bin/env bash
# The bottom bar's menu cards and a tall menu in a short window, on a real display: the file card
# opens over the picture above its button and its own close entry closes it; the image card's
# slideshow chevron opens the intervals above it; the context menu, taller than the window, stays
# inside it and its last entry (Close) is reached with the wheel and chosen with the pointer.
#   xvfb-menu-cards.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x775
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
# Larger than the window in both directions, so the picture fills the image area.
convert -size 4000x3000 xc:'#d01010' "$work/pictures/red.png"
printf '{ "UIProperties": { "PreviewMode": false }, "Theme": { "Dark": true } }\n' >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$work/pictures/red.png"
wait_for "the picture's title" title_has "red.png"
X=0 Y=0 WIDTH=0 HEIGHT=0
window_geometry
# The bottom bar's buttons are centred: the file menu's 214 left of the middle, the image menu's 175.
bar_y=$((Y + HEIGHT - 13))
button_top=$((Y + HEIGHT - 26))
file_x=$((X + WIDTH / 2 - 214))
image_x=$((X + WIDTH / 2 - 175))
# A card is 208 + 2 high with a triangle of 29 below it; its triangle points at its button.
card_top=$((button_top - 238))

red_at() { colour_near '#d01010' "$(pixel_at "$1" "$2")"; }
card_at() { colour_near '#292929' "$(pixel_at "$1" "$2")"; }

# The file card: its fill left of its first column of entries.
file_left=$((file_x - 23))
probe_x=$((file_left + 4)) probe_y=$((card_top + 100))
wait_for "the picture where the card will be" red_at "$probe_x" "$probe_y"
xdotool mousemove "$file_x" "$bar_y" click 1
wait_for "the file card over the picture" card_at "$probe_x" "$probe_y"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
# Its close entry, the last of the top row.
xdotool mousemove $((file_left + 1 + 293)) $((card_top + 1 + 22)) click 1
wait_for "the file card closed by its close entry" red_at "$probe_x" "$probe_y"

# The image card: the slideshow's chevron opens the intervals above it, over the picture.
image_left=$((image_x - 53))
xdotool mousemove "$image_x" "$bar_y" click 1
wait_for "the image card" card_at $((image_left + 4)) $((card_top + 100))
above_x=$((image_left + 60)) above_y=$((card_top - 60))
red_at "$above_x" "$above_y" || fail "something covers the picture above the image card"
xdotool mousemove $((image_left + 1 + 142)) $((card_top + 1 + 127)) click 1
intervals_open() { ! red_at "$above_x" "$above_y"; }
wait_for "the slideshow intervals above the card" intervals_open
press Escape
press Escape
wait_for "the menus closed" red_at "$above_x" "$above_y"

# The context menu is taller than this window: it opens inside it, and the wheel brings its last
# entry (Close) into view at the window's lower edge, where the pointer chooses it.
menu_x=$((X + 60))
xdotool mousemove "$menu_x" $((Y + HEIGHT - 60)) click 3
menu_at_top() { ! red_at $((menu_x + 40)) $((Y + 10)); }
wait_for "the context menu from the window's top" menu_at_top
xdotool mousemove $((menu_x + 60)) $((Y + HEIGHT / 2))
for _ in $(seq 12); do xdotool click 5; sleep 0.05; done
pause 0.5
xdotool mousemove $((menu_x + 60)) $((Y + HEIGHT - 19))
pause 0.3
xdotool click 1
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_for "the program to end by the menu's Close" ended
wait "$app" || fail "mervane ended with an error after the menu's Close"

check_log_clean
echo "smoke: passed"
