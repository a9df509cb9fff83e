#!/usr/bin/env bash
# The context menu over the image in the real window: a right click opens it over the picture, and
# choosing its preview-mode entry with the keys leaves preview mode (the bars come back and the
# setting is saved).
#   xvfb-menus.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#20c040' "$work/pictures/a.png"
echo '{ "UIProperties": { "PreviewMode": true } }' >"$work/config/UserSettings.json"

# A point of the picture just below and right of where the menu opens.
menu_covers() {
  local X Y WIDTH HEIGHT
  window_geometry
  ! colour_near '#20c040' "$(pixel_at $((X + WIDTH / 2 - 60 + 40)) $((Y + HEIGHT / 2 - 60 + 20)))"
}
preview_saved_off() { grep -q '"PreviewMode": false' "$work/config/UserSettings.json" 2>/dev/null; }

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the picture" title_has "a.png"
wait_for "the picture on screen" centre_is '#20c040'
menu_covers && fail "something covers the picture before the right click"

window_geometry
xdotool mousemove $((X + WIDTH / 2 - 60)) $((Y + HEIGHT / 2 - 60)) click 3
wait_for "the context menu over the picture" menu_covers

# The second entry is preview mode.
xdotool key Down Down Return
wait_for "preview mode saved as off" preview_saved_off
menu_covers && fail "the context menu stayed open after its entry ran"

mervane_close
check_log_clean
echo "smoke: menus passed"
