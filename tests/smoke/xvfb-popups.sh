#!/usr/bin/env bash
# Keys and pointer in the real window: a file that holds no picture, given as the argument, shows a
# message in a window of a sensible size and Right still reaches the folder's pictures; Escape with
# the bottom bar's context menu open closes the menu, not the program, and the next Escape closes
# it; with the hidden interface's window buttons switched off, a click on the blank top-right corner
# does nothing.
#   xvfb-popups.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#20c040' "$work/pictures/a.png"
echo "not a picture" >"$work/pictures/notes.txt"
cat >"$work/config/UserSettings.json" <<'EOF'
{ "UIProperties": { "PreviewMode": false }, "WindowProperties": { "AutoFit": true } }
EOF
cat >"$work/config/keybindings.json" <<'EOF'
{ "Right": "Next", "Left": "Prev", "Escape": "CloseMainWindow" }
EOF

app_running() { kill -0 "$app" 2>/dev/null; }
app_ended() { ! app_running; }
sensible_size() {
  local X Y WIDTH HEIGHT
  window_geometry
  ((WIDTH >= 400 && HEIGHT >= 300 && X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 900))
}
# A point of the picture that the bottom bar's context menu covers when it is open.
menu_point_is() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near "$1" "$(pixel_at $((X + 80)) $((Y + HEIGHT - 120)))"
}
menu_open() { ! menu_point_is '#20c040'; }

xvfb_start

mervane_start "$work/pictures/notes.txt"
wait_for "the unreadable-file title" title_has "Unable"
title_has "(0 x 0)" && fail "the title shows an empty size"
wait_for "a window of a sensible size" sensible_size
press Right
wait_for "the folder's picture" title_has "a.png"
wait_for "the picture on screen" centre_is '#20c040'

# The bottom bar's context menu: Escape closes it and leaves the program running.
window_geometry_now() { window_geometry; echo "$X $Y $WIDTH $HEIGHT"; }
read -r WX WY WW WH <<<"$(window_geometry_now)"
xdotool mousemove $((WX + 40)) $((WY + WH - 10)) click 3
wait_for "the context menu" menu_open
press Escape
wait_for "the context menu closed" menu_point_is '#20c040'
pause 1
app_running || fail "Escape with the menu open ended the program"
press Escape
wait_for "the program to end on Escape" app_ended
status=0
wait "$app" || status=$?
((status == 0)) || fail "mervane ended with exit code $status"

# The hidden interface without its window buttons: the blank top-right corner takes no click.
cat >"$work/config/UserSettings.json" <<'EOF'
{ "UIProperties": { "PreviewMode": false, "ShowInterface": false, "ShowAltInterfaceButtons": false },
  "WindowProperties": { "AutoFit": true } }
EOF
mervane_start "$work/pictures/a.png"
wait_for "the picture on screen" centre_is '#20c040'
read -r WX WY WW WH <<<"$(window_geometry_now)"
xdotool mousemove $((WX + WW - 20)) $((WY + 15))
pause 0.5
xdotool click 1
pause 1.5
app_running || fail "a click on the corner without buttons closed the program"
mervane_close

check_log_clean
echo "smoke: passed"
