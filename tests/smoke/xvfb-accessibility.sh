#!/usr/bin/env bash
# What a screen reader reads of the real windows, through the desktop's accessibility bus (AT-SPI) on
# a private session bus, as the platform bridge hands it over (the offscreen tests see Qt's side of
# the bridge only):
#  - the title bar's menu is one menu bar, named Menu, of eight menus;
#  - the bottom bar's file card is a dialog named File;
#  - the interface page's buttons are push buttons named by what a press does, never checked, and
#    named anew by a press; the settings' switches and the resize window's aspect-ratio chain are
#    check boxes, checked while on;
#  - a scroll bar reads how far its list is scrolled (0..100) and moves it;
#  - the information window's date boxes carry no description.
#   xvfb-accessibility.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

python=/usr/bin/python3
[[ -x "$python" ]] || python=$(command -v python3 || true)
[[ -n "$python" ]] && "$python" -c 'import pyatspi' 2>/dev/null ||
  { echo "smoke: python3-pyatspi is missing (scripts/install-deps.sh installs it)"; exit 1; }
command -v dbus-daemon >/dev/null || { echo "smoke: dbus-daemon is missing"; exit 1; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "smoke: at-spi2-core is missing"; exit 1; }
reader="$(dirname "$0")/atspi-read.py"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 640x480 xc:'#3060c0' "$work/pictures/a.png"
echo '{ "UIProperties": { "PreviewMode": false } }' >"$work/config/UserSettings.json"

# A private session bus; the accessibility bus starts on it when the program asks for it.
dbus-daemon --session --nofork --print-address=1 --address="unix:dir=$work/runtime" \
  >"$work/bus-address" 2>"$work/dbus.log" &
pids+=($!)
bus_up() { [[ -s "$work/bus-address" ]]; }
wait_for "the private session bus" bus_up
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the picture" title_has "a.png"

# The controls on show in the window titled $1, as the reader lists them (into $work/tree).
read_tree() { "$python" "$reader" tree "$1" >"$work/tree" 2>>"$work/atspi.log"; }
tree_has() { read_tree "$1" && grep -qE -- "$2" "$work/tree"; }
tree_lacks() { read_tree "$1" && ! grep -qE -- "$2" "$work/tree"; }
window_gone() { ! read_tree "$1"; }
# The control "role 'name'" is on show in the window titled $1, with ($3 on) or without ($3 off) the
# checked state.
control_is() {
  read_tree "$1" || return 1
  local row
  row=$(grep -E -- "^ *$2 \[" "$work/tree" | head -n 1)
  [[ -n "$row" ]] || return 1
  if [[ "$3" == on ]]; then [[ "$row" =~ \[([a-z]+,)*checked[],] ]]; else ! [[ "$row" =~ \[([a-z]+,)*checked[],] ]]; fi
}
act() { "$python" "$reader" press "$@" 2>>"$work/atspi.log"; }
set_value() { "$python" "$reader" set "$@" 2>>"$work/atspi.log"; }
shown_tree() { [[ -f "$work/tree" ]] && { echo "--- what the reader listed last"; cat "$work/tree"; }; }
# A failure shows what the reader listed last.
eval "$(declare -f fail | sed '1s/^fail/lib_fail/')"
fail() { shown_tree || true; lib_fail "$@"; }

wait_for "the main window on the accessibility bus" tree_has "a.png" "push button 'Menu'"
act "a.png" "push button" "Menu"
wait_for "the menu bar" tree_has "a.png" "^ *menu bar 'Menu'"
[[ $(grep -cE "^ *menu bar" "$work/tree") == 1 ]] || fail "more than one menu bar"
titles=$(awk "/^ *menu bar 'Menu'/ { depth = match(\$0, /[^ ]/); getline; while (match(\$0, /[^ ]/) > depth) {
  if (\$1 == \"menu\" && \$2 == \"item\") n++; if (getline <= 0) break }; print n + 0; exit }" "$work/tree")
[[ "$titles" == 8 ]] || fail "the menu bar holds $titles menus, not 8"
grep -qE "^ *menu item 'File'" "$work/tree" && grep -qE "^ *menu item 'Help'" "$work/tree" ||
  fail "the menu bar's menus are not named"
press Escape
wait_for "the menu bar to close" tree_lacks "a.png" "^ *menu bar 'Menu'"

act "a.png" "push button" "File"
wait_for "the file card" tree_has "a.png" "^ *dialog 'File'"
press Escape
wait_for "the file card to close" tree_lacks "a.png" "^ *dialog 'File'"

press F4
wait_for "the settings window" tree_has "Settings - Mervane" "page tab 'Interface'"
wait_for "the general page's switch" control_is "Settings - Mervane" \
  "check box 'Ask before deleting a file permanently'" on
act "Settings - Mervane" "page tab" "Interface"
wait_for "the interface page" control_is "Settings - Mervane" "push button 'Hide bottom toolbar'" off
for row in "push button 'Hide interface'" "push button 'Hide hover navigation bar'"; do
  control_is "Settings - Mervane" "$row" off || fail "$row is not there or reads as checked"
done
act "Settings - Mervane" "push button" "Hide bottom toolbar"
wait_for "the button named anew" control_is "Settings - Mervane" "push button 'Show bottom toolbar'" off
act "Settings - Mervane" "push button" "Show bottom toolbar"
wait_for "the bottom toolbar back" tree_has "Settings - Mervane" "push button 'Hide bottom toolbar'"

act "Settings - Mervane" "page tab" "File associations"
wait_for "the file types' scroll bar" tree_has "Settings - Mervane" "scroll bar '' \[.*\] value=0 \[0\.\.100\]"
set_value "Settings - Mervane" "scroll bar" 100
wait_for "the list scrolled to its end" tree_has "Settings - Mervane" "scroll bar '' \[.*\] value=100 \[0\.\.100\]"
press Escape
wait_for "the settings window to close" window_gone "Settings - Mervane"

press ctrl+alt+i
wait_for "the resize window's chain" control_is "Resize" "check box 'Aspect ratio'" on
act "Resize" "check box" "Aspect ratio"
wait_for "the chain unlinked" control_is "Resize" "check box 'Aspect ratio'" off
press Escape
wait_for "the resize window to close" window_gone "Resize"

press i
wait_for "the information window" tree_has "Image info" "scroll bar"
# Scrolled a step at a time until date boxes are on show.
date_boxes_shown() {
  local at
  for at in 0 10 20 30 40 50 60 70 80 90 100; do
    set_value "Image info" "scroll bar" "$at" || return 1
    pause 0.2
    tree_has "Image info" "text 'Date [a-z]+, hour'" && return 0
  done
  return 1
}
wait_for "the date boxes" date_boxes_shown
! grep -E "text 'Date [a-z]+, (year|month|day|hour|minute)'" "$work/tree" | grep -q "desc=" ||
  fail "a date box reads a description"
press Escape

check_log_clean
mervane_close
echo "smoke: accessibility OK"
