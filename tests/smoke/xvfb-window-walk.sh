#!/usr/bin/env bash
# Opens every tool window of the program by its key as a user would (settings with all its pages,
# about, key bindings, print, image information, resize, effects, batch resize), closes each again
# through the window manager, and fails on any QML warning or refused connection in the program's
# output along the way: every tool view is built from its files without a fault. (The menus, pop-ups,
# gallery and editors have their own scenarios, which read the same output.)
#   xvfb-window-walk.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 xc:'#20c040' "$work/pictures/a.png"
echo '{ "UIProperties": { "PreviewMode": false } }' >"$work/config/UserSettings.json"

# No QML warning so far: checked after each step, so that a failure names the window that caused it.
log_clean_after() {
  if grep -E '^(qrc:|file:)|QObject::connect' "$work/mervane.log"; then fail "the program reported the errors above after $1"; fi
}

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the picture" title_has "a.png"
main_window=$window
log_clean_after "the start"

# F4 settings, F1 about, K key bindings, Ctrl+P print, I image information, J resize, F6 effects,
# F7 batch resize.
for key in F4 F1 k ctrl+p i j F6 F7; do
  window=$main_window
  press "$key"
  wait_for "the tool window of $key" find_tool
  # Built and shown: give its deferred parts (loaders, pages) time to be made.
  pause 1
  log_clean_after "opening the window of $key ($(xdotool getwindowname "$tool" 2>/dev/null))"
  wmctrl -i -c "$tool"
  wait_for "the window of $key to close" tool_gone
  log_clean_after "closing the window of $key"
done

window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
