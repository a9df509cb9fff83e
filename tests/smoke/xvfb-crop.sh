#!/usr/bin/env bash
# Crop mode and the resize windows on a real screen: C puts the crop overlay over the shown photo
# (the picture outside the selection is shaded, the selection is not), Escape leaves it, and J and F7 open the resize and batch windows, which Escape closes again.
#   xvfb-crop.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1000
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
photo="$work/pictures/photo.jpg"
convert -size 640x480 xc:'#2080c0' -quality 95 "$photo"
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

tool_window=""
find_tool_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [[ "$id" != "$window" ]] && { tool_window=$id; return 0; }
  done
  return 1
}
tool_window_gone() { ! xdotool getwindowname "$tool_window" >/dev/null 2>&1 || ! find_tool_window; }
shaded_above_centre() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near "#104060" "$(pixel_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2 - 140)))"
}

xvfb_start
mervane_start "$photo"
wait_for "the title of the photo" title_has "photo.jpg"
xdotool mousemove 0 0

unshaded_above_centre() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near "#2080c0" "$(pixel_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2 - 140)))"
}

press c
wait_for "the shading outside the selection" shaded_above_centre
centre_is "#2080c0" || fail "the selection is shaded"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
# Keys go to crop mode: the next-image key does nothing, Escape leaves.
press d
press Escape
wait_for "the photo without shading" unshaded_above_centre
title_has "photo.jpg" || fail "unexpected title: $(xdotool getwindowname "$window")"

for key in j F7; do
  press "$key"
  wait_for "the window of $key" find_tool_window
  [[ "$(xdotool getwindowname "$tool_window")" == *" - Mervane" ]] || fail "unexpected title: $(xdotool getwindowname "$tool_window")"
  xdotool windowactivate --sync "$tool_window" >/dev/null 2>&1 || true
  xdotool key Escape
  wait_for "the window of $key to close" tool_window_gone
done

mervane_close
check_log_clean
echo "smoke: passed"
