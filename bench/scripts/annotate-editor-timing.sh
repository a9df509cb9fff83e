#!/usr/bin/env bash
# Times the annotation editor in the real program under Xvfb: how long after it opens the editor
# shows a photo (the view model's own log line), and the scene graph's frame times while the pointer
# drags a mosaic stroke and then a rectangle for two seconds each (QSG_RENDER_TIMING).
#   bench/scripts/annotate-editor-timing.sh PATH-TO-MERVANE PHOTO.jpg
# Prints one JSON line. Needs Xvfb, openbox, xdotool, wmctrl and ImageMagick (scripts/install-deps.sh).
set -euo pipefail
mervane=${1:?usage: annotate-editor-timing.sh MERVANE PHOTO}
photo=$(realpath "${2:?usage: annotate-editor-timing.sh MERVANE PHOTO}")
screen_size=1600x1000
source "$(dirname "$0")/../../tests/smoke/xvfb-lib.sh"

mervane_prepare
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" } }\n' >"$work/config/UserSettings.json"
export QT_LOGGING_RULES="mervane.annotate.debug=true;qt.scenegraph.time.renderloop.debug=true"
xvfb_start
mervane_start "$photo"
wait_for "the photo" title_has "$(basename "$photo")"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 2
window_geometry
editor_shown() { grep -q "ms after the editor opened" "$work/mervane.log"; }
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 1
press Down Down Down Down Return
wait_for "the editor" editor_shown
sleep 1
shown_ms=$(grep -o '[0-9]* ms after the editor opened' "$work/mervane.log" | head -n 1 | grep -o '^[0-9]*')

# Frame times of the lines the log gained during one drag.
frames_of() { sed -n "$(($1 + 1)),\$p" "$work/mervane.log" | grep -o 'renderloop in [0-9.]*ms' | grep -o '[0-9.]*'; }
drag() { # two seconds from the left third to the right third of the canvas, 60 moves a second
  local from=$1 to x y i
  from=$(wc -l <"$work/mervane.log")
  x=$((X + WIDTH / 5)); y=$((Y + HEIGHT / 3))
  xdotool mousemove "$x" "$y" mousedown 1
  for ((i = 0; i < 120; i++)); do
    xdotool mousemove $((x + i * 4)) $((y + (i % 40) * 5))
    sleep 0.0166
  done
  xdotool mouseup 1
  sleep 0.5
  cp "$work/mervane.log" /tmp/ann-timing.log; frames_of "$from" >"$work/frames-$2.txt" || true
}
summary() { # count, median, 95th percentile, maximum of a list of milliseconds
  sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) { print "0 0 0 0"; exit }
    printf "%d %.1f %.1f %.1f", NR, v[int((NR + 1) / 2)], v[int(NR * 0.95 + 0.5)], v[NR] }'
}
cp "$work/mervane.log" /tmp/ann-timing-before.log || true
drag mosaic mosaic
# The tool list (above the picture's dark frame) opens under itself: the rectangle is its fourth row.
import -window root "$work/screen.png"
read -r fx fy <<<"$(convert "$work/screen.png" -fuzz 4% -fill white -opaque '#11151b' -fill black +opaque white \
  -trim -format '%X %Y' info: | tr -d '+')"
xdotool mousemove $((fx + 80)) $((fy - 25)) click 1
sleep 0.5
xdotool mousemove $((fx + 60)) $((fy - 25 + 4 * 26)) click 1
sleep 0.5
drag rectangle rectangle
read -r mn mm mp mx <<<"$(summary "$work/frames-mosaic.txt")"
read -r rn rm rp rx <<<"$(summary "$work/frames-rectangle.txt")"
printf '{"command":"annotate-editor","photo":"%s","shownMs":%s,"mosaicDrag":{"frames":%s,"medianMs":%s,"p95Ms":%s,"maxMs":%s},"rectangleDrag":{"frames":%s,"medianMs":%s,"p95Ms":%s,"maxMs":%s}}\n' \
  "$photo" "${shown_ms:-null}" "$mn" "$mm" "$mp" "$mx" "$rn" "$rm" "$rp" "$rx"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close
