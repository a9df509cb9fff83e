#!/usr/bin/env bash
# The key-bindings, about and print windows on a real screen: K opens the key-binding editor, a click
# in the main box of "Next image" and N rebinds Next to N (written to keybindings.json at once, and
# effective at once and after a restart); F1 shows the about window, Escape closes it; Ctrl+P previews
# the shown photo and prints it into a PDF file whose page shows it in the middle.
#   xvfb-keys.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1000
source "$(dirname "$0")/xvfb-lib.sh"

command -v pdftoppm >/dev/null || { echo "smoke: pdftoppm is missing (scripts/install-deps.sh installs it)"; exit 1; }
mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#d02020' "$work/pictures/a.png"
convert -size 800x600 xc:'#2040d0' "$work/pictures/b.png"
# Preview mode off, so that the tool windows may open.
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

tool_window=""
find_tool_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [[ "$id" != "$window" && "$(xdotool getwindowname "$id" 2>/dev/null)" == *"$1"* ]] && { tool_window=$id; return 0; }
  done
  return 1
}
tool_window_gone() { ! xdotool getwindowname "$tool_window" >/dev/null 2>&1 || ! find_tool_window "$1"; }
# Clicks at X Y inside the tool window.
click_in_tool_window() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$tool_window")"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
}
next_is_n() { grep -q '"N": "Next"' "$work/config/keybindings.json" 2>/dev/null; }
pdf_written() { [[ -s "$work/printed.pdf" ]]; }

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the title of the first photo" title_has "a.png"
xdotool mousemove 0 0

press k
wait_for "the key-bindings window" find_tool_window "Keyboard shortcuts"
pause 1
# The main box of the first row ("Next image").
click_in_tool_window 260 272
pause 0.3
xdotool key n
wait_for "N bound to Next in keybindings.json" next_is_n
grep -q '"D": "Next"' "$work/config/keybindings.json" && fail "D is still bound to Next"
# The close button (Escape would unbind the box's key).
eval "$(xdotool getwindowgeometry --shell "$tool_window")"
click_in_tool_window $((WIDTH - 15)) 14
wait_for "the key-bindings window to close" tool_window_gone "Keyboard shortcuts"
xdotool mousemove 0 0
press n
wait_for "N to show the next photo" title_has "b.png"

press F1
wait_for "the about window" find_tool_window "Mervane"
xdotool key Escape
wait_for "the about window to close" tool_window_gone "Mervane"

press ctrl+p
wait_for "the print window" find_tool_window "Print"
pause 1
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
# The PDF printer's file box, then Print.
click_in_tool_window 190 126
xdotool type --delay 10 "$work/printed.pdf"
click_in_tool_window 905 723
wait_for "the PDF file" pdf_written
wait_for "the print window to close" tool_window_gone "Print"
pdftoppm -r 30 -png -singlefile "$work/printed.pdf" "$work/page"
colour_near "#2040d0" "$(convert "$work/page.png" -gravity center -crop 1x1+0+0 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)" ||
  fail "the printed page does not show the blue photo in its middle"
colour_near "#ffffff" "$(convert "$work/page.png" -crop 1x1+5+5 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)" ||
  fail "the printed page's margin is not white"

mervane_close
mervane_start "$work/pictures/a.png"
wait_for "the title of the first photo again" title_has "a.png"
xdotool mousemove 0 0
press n
wait_for "N to show the next photo after a restart" title_has "b.png"
mervane_close
check_log_clean
echo "smoke: passed"
