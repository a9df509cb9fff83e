#!/usr/bin/env bash
# A screen smaller than what the editors need (450 x 450): the main window keeps to the screen when
# the annotation editor opens, and the editor's card scrolls to its Save as; the single-image resize
# window keeps to the screen too, and its view scrolls to its Save as.
#   xvfb-small-screen.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=450x450
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 xc:'#30a050' "$work/pictures/wide.png"
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" } }\n' >"$work/config/UserSettings.json"
accent='#db5b3d'

# Sets bw bh bx by (screen coordinates) to the accent box inside the window $1; true when found.
accent_in() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  read -r bw bh bx by <<<"$(box_of "$accent" "${WIDTH}x${HEIGHT}+${X}+${Y}" 6%)"
  bx=$((X + ${bx:-0})) by=$((Y + ${by:-0}))
  ((${bw:-0} > 40 && ${bh:-0} > 20))
}
on_screen() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ((X >= 0 && Y >= 0 && X + WIDTH <= 450 && Y + HEIGHT <= 450)) \
    || fail "$2 lies off the screen: ${WIDTH}x${HEIGHT}+${X}+${Y}"
  echo "smoke: $2 ${WIDTH}x${HEIGHT}+${X}+${Y}"
}
# Turns the wheel over the window $1, $4 below its top (its middle without): $2 = 5 (down) or
# 7 (right), $3 times.
wheel() {
  local X Y WIDTH HEIGHT i
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + ${4:-HEIGHT / 2}))
  for ((i = 0; i < $3; ++i)); do xdotool click "$2"; done
  pause 0.5
}

xvfb_start
mervane_start "$work/pictures/wide.png"
wait_for "the title of the picture" title_has "wide.png"
main_window=$window
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# The annotation editor: the window cannot grow past the screen; the card scrolls instead.
X=0 Y=0 WIDTH=0 HEIGHT=0
window_geometry
xdotool mousemove $((X + WIDTH / 2 + 174)) $((Y + HEIGHT - 14)) click 1
pause 1
xdotool mousemove $((X + WIDTH / 2 + 175 - 306 + 89)) $((Y + HEIGHT - 26 - 289 + 230)) click 1
editor_frame() { local w; read -r w _ _ _ <<<"$(box_of '#11151b' "450x450+0+0" 1%)"; ((${w:-0} > 100)); }
wait_for "the annotation editor" editor_frame
pause 1
on_screen "$window" "the main window with the annotation editor"
accent_in "$window" && fail "the editor's Save as shows before scrolling: the card does not fill its room"
# Over the card's header, where no control of its own scrolls.
wheel "$window" 7 15 60
wheel "$window" 5 15 60
wait_for "the editor's Save as, scrolled to" accent_in "$window"
echo "smoke: the editor's Save as ${bw}x${bh}+${bx}+${by}"
((bx >= 0 && by >= 0 && bx + bw <= 450 && by + bh <= 450)) || fail "Save as is not whole on the screen"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
press Escape
editor_gone() { ! editor_frame; }
wait_for "the editor to close" editor_gone

# The single-image resize window keeps to the screen, and its view scrolls to Save as.
press j
wait_for "the resize window" find_tool
pause 1
on_screen "$tool" "the resize window"
wheel "$tool" 7 15
wait_for "the resize window's Save as" accent_in "$tool"
echo "smoke: the resize window's Save as ${bw}x${bh}+${bx}+${by}"
((bx + bw <= 450)) || fail "the resize window's Save as is not whole on the screen"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-resize.png"
xdotool windowactivate --sync "$tool" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Escape
wait_for "the resize window to close" tool_gone

mervane_close
check_log_clean
echo "smoke: passed"
