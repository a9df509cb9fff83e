#!/usr/bin/env bash
# Tool windows on a real display with a window manager: settings (F4), about (F1), key bindings (K)
# and print (Ctrl+P) each name the main window as their owner (WM_TRANSIENT_FOR) and stay above it
# when the main window is clicked; Escape closes the settings window again right after its menu was
# opened and closed with Escape.
#   xvfb-toolwindows.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

command -v xprop >/dev/null || { echo "smoke: xprop is missing (scripts/install-deps.sh installs it)"; exit 1; }
mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 xc:'#20c040' "$work/pictures/a.png"
echo '{ "UIProperties": { "PreviewMode": false } }' >"$work/config/UserSettings.json"

owner_of_tool() { xprop -id "$tool" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n 1; }
# The tool window lies above the main window in the window manager's stacking order.
tool_above_main() {
  local stacking main_at tool_at i=0 id
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')
  main_at=-1 tool_at=-1
  for id in $stacking; do
    ((id == main_window)) && main_at=$i
    ((id == tool)) && tool_at=$i
    i=$((i + 1))
  done
  ((main_at >= 0 && tool_at > main_at))
}
main_is_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$main_window" ]]; }

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the picture" title_has "a.png"
main_window=$window
main_hex=$(printf '0x%x' "$main_window")
# The main window in the top-left corner, each tool window moved to the bottom-right one: a strip of
# the main window stays clear of the largest tool window.
xdotool windowmove "$main_window" 0 0
main_at_corner() { window_geometry; ((X == 0 && Y == 0)); }
wait_for "the main window in the corner" main_at_corner

for key in F4 F1 k ctrl+p; do
  window=$main_window
  press "$key"
  wait_for "the tool window of $key" find_tool
  [[ "$(owner_of_tool)" == "$main_hex" ]] ||
    fail "the window of $key ($(xdotool getwindowname "$tool")) does not name the main window as its owner: $(xprop -id "$tool" WM_TRANSIENT_FOR)"
  # Out of the main window's way, then a click on the main window: the tool window stays above it.
  eval "$(xdotool getwindowgeometry --shell "$tool")"
  xdotool windowmove "$tool" $((1280 - WIDTH)) $((900 - HEIGHT))
  tool_moved() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$tool")"
    ((X + WIDTH == 1280 && Y + HEIGHT == 900))
  }
  wait_for "the window of $key in the corner" tool_moved
  pause 0.5
  xdotool mousemove 20 150 click 1
  # A click that the window manager took while it was still busy with the moved window is given
  # again, as a user would click again.
  again=$((SECONDS + 10 * time_factor))
  main_activated() {
    main_is_active && return 0
    if ((SECONDS >= again)); then
      xdotool mousemove 20 150 click 1
      again=$((SECONDS + 10 * time_factor))
    fi
    return 1
  }
  wait_for "the main window active" main_activated
  pause 0.5
  find_tool || fail "the window of $key was hidden by a click on the main window"
  tool_above_main || fail "the window of $key went below the main window"
  window=$tool
  press Escape
  wait_for "the window of $key to close" tool_gone
done

# Escape closes the settings window right after its menu was open.
window=$main_window
press F4
wait_for "the settings window" find_tool
xdotool windowmove "$tool" 0 0
pause 0.5
eval "$(xdotool getwindowgeometry --shell "$tool")"
# The menu under the settings window's menu button, at the right of its title bar beside the
# minimise and close buttons (30 wide each).
menu_probe() { pixel_at $((X + WIDTH - 120)) $((Y + 48)); }
before=$(menu_probe)
menu_open() { [[ "$(menu_probe)" != "$before" ]]; }
menu_closed() { [[ "$(menu_probe)" == "$before" ]]; }
xdotool mousemove $((X + WIDTH - 75)) $((Y + 15)) click 1
wait_for "the settings window's menu" menu_open
xdotool key Escape
wait_for "the menu closed" menu_closed
find_tool || fail "Escape on the menu closed the settings window"
xdotool key Escape
wait_for "the settings window to close on the next Escape" tool_gone

window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
