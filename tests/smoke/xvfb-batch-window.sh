#!/usr/bin/env bash
# The batch window on a real screen: F7 opens it on the shown picture's folder, Start writes every
# picture into the output folder, and once the run has ended the button under the log takes the
# window back to its pages for the next run, from the first click and without moving the window.
# The window's own close button closes it.
#   xvfb-batch-window.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#c04020' "$work/pictures/one.jpg"
convert -size 640x480 xc:'#2040c0' "$work/pictures/two.png"
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" } }\n' >"$work/config/UserSettings.json"
output="$work/pictures/Batch resize"

place_of_tool() { xdotool getwindowgeometry --shell "$tool"; }
tool_at() { eval "$(place_of_tool)"; }
tool_settled() {
  local first
  first=$(place_of_tool)
  pause 0.3
  [[ "$(place_of_tool)" == "$first" ]]
}
# Clicks the point DX, DY from the batch window's top left (negative: from its right or bottom).
click_tool() {
  local X Y WIDTH HEIGHT x=$1 y=$2
  tool_at
  ((x < 0)) && x=$((WIDTH + x))
  ((y < 0)) && y=$((HEIGHT + y))
  xdotool mousemove $((X + x)) $((Y + y)) click 1
}
# The accent-coloured Start button at the bottom right (67 from the right, 48 from the bottom).
start_colour() {
  local X Y WIDTH HEIGHT
  tool_at
  pixel_at $((X + WIDTH - 67)) $((Y + HEIGHT - 48))
}
tool_drawn() { local colour; colour=$(start_colour); [[ -n "$colour" ]] && ! colour_near '#000000' "$colour"; }
start_shown() { colour_near "$start_looks" "$(start_colour)"; }
written() { [[ -s "$output/one.jpg" && -s "$output/two.png" ]]; }

xvfb_start
mervane_start "$work/pictures/one.jpg"
wait_for "the picture on show" title_has "one.jpg"
main_window=$window
press F7
wait_for "the batch window" find_tool
wait_for "the batch window drawn" tool_drawn
wait_for "the batch window to keep its place" tool_settled
start_looks=$(start_colour)
before=$(place_of_tool)

# Start, then the run's end: both pictures written and the log with its buttons in place of the
# pages. The button that goes back sits 72 left of the window's middle, 46 above its bottom.
click_tool -67 -48
wait_for "the batch's pictures" written
pause 1
! start_shown || fail "the batch's pages still show after the run"
tool_at
click_tool $((WIDTH / 2 - 72)) -46
wait_for "the batch's pages again" start_shown
[[ "$(place_of_tool)" == "$before" ]] || fail "the click moved the batch window: $before -> $(place_of_tool)"
find_tool || fail "the batch window closed"

# The close button at the title bar's right end closes the window.
click_tool -16 15
wait_for "the batch window to close" tool_gone
mervane_close
check_log_clean
echo "smoke: passed"
