#!/usr/bin/env bash
# The annotation editor on a real screen: the context menu's mosaic brush opens it over a generated
# JPEG, the tool list switches to the rectangle and the pointer draws one; Save as opens the
# program's save dialog, a new name typed and Enter write that file, which is then shown, with red
# pixels on the rectangle's outline and the photo's own colour inside and outside it, while the
# photo itself is left as it was. Then the editor opens again on the new file, a second rectangle is
# drawn, and Overwrite asks the program's one question: Enter replaces the file in place.
#   xvfb-annotate.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1400x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
photo="$work/pictures/photo.jpg"
convert -size 640x480 xc:'#2080c0' -quality 95 "$photo"
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" } }\n' >"$work/config/UserSettings.json"
# The save dialog and its question say what they show in the program's save diagnostics.
export QT_LOGGING_RULES="mervane.save.info=true"

xvfb_start
mervane_start "$photo"
wait_for "the title of the photo" title_has "photo.jpg"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
pause 1

editor_open() {
  local w
  read -r w _ _ _ <<<"$(box_of '#2080c0' "$left_part")"
  # The editor shows the picture smaller than the maximised viewer, beside its style column.
  ((w > 100 && w < 900))
}

log_has() { grep -qF -- "$1" "$work/mervane.log"; }
log_count() { grep -cF -- "$1" "$work/mervane.log" || true; }
frame_drawn() { annotation_editor_drawn "$left_part" '#2080c0'; }
# Opens the editor from the context menu's fourth entry (the mosaic brush) and sets pw ph px py to
# the picture's box on screen, fw fh fx fy to the dark frame around it.
open_editor() {
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
  pause 1
  press Down Down Down Down Return
  wait_for "the annotation editor" editor_open
  pause 0.5
  # The dark frame around the picture: the tool list sits above its left end, the action row below it.
  # A slow machine may still be drawing it.
  wait_for "the editor's frame around the picture" frame_drawn
  echo "smoke: picture $pw x $ph at $px,$py; frame $fw x $fh at $fx,$fy"
}
# Chooses the rectangle and draws one with the pointer over the picture's part from (a, b) to (c, d),
# in eighths of the picture's size.
draw_rectangle() {
  # The tool list opens under itself: the rectangle is its fourth row (rows of 26).
  xdotool mousemove $((fx + 80)) $((fy - 25)) click 1
  pause 0.5
  xdotool mousemove $((fx + 60)) $((fy - 25 + 4 * 26)) click 1
  pause 0.5
  local x1=$((px + pw * $1 / 8)) y1=$((py + ph * $2 / 8)) x2=$((px + pw * $3 / 8)) y2=$((py + ph * $4 / 8)) i
  xdotool mousemove "$x1" "$y1" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
    sleep 0.05
  done
  xdotool mouseup 1
  pause 0.5
}
# The action row under the frame ends in Back, Overwrite and Save as, right-aligned under the style
# column (320 wide, 12 from the frame); its buttons are 112 wide with 12 between them.
action_y() { echo $((fy + fh + 10 + 18)); }
save_as_x() { echo $((fx + fw + 12 + 320 - 56)); }
overwrite_x() { echo $((fx + fw + 12 + 320 - 112 - 12 - 56)); }
# Closed: the editor's dark frame has gone.
closed() { local w; read -r w _ _ _ <<<"$(box_of '#11151b' "$left_part" 1%)"; ((${w:-0} < 100)); }
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }

window_geometry
# The editor's picture and frame lie left of its style column.
left_part="$((X + WIDTH - 380))x$((Y + HEIGHT))+0+0"
open_editor
# A rectangle from a quarter to three quarters of the picture.
draw_rectangle 2 2 6 6
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

# Save as: the program's save dialog in the photo's folder with the suggested name; a new name and
# Enter write it.
before=$(md5sum <"$photo")
xdotool mousemove "$(save_as_x)" "$(action_y)" click 1
wait_for "the save dialog" log_has "save dialog:"
grep -qF "| folder: $work/pictures | name: photo-annotated.png" "$work/mervane.log" \
  || fail "the dialog did not suggest photo-annotated.png beside the photo: $(grep 'save dialog:' "$work/mervane.log")"
pause 0.5
press ctrl+a
xdotool type --delay 40 "marked.png"
press Return
marked="$work/pictures/marked.png"
written() { [[ "$(identify -format '%wx%h' "$marked" 2>/dev/null)" == "640x480" ]]; }
wait_for "the saved copy" written
wait_for "the editor to close" closed
wait_for "the saved copy on show" title_has "marked.png"
[[ "$(md5sum <"$photo")" == "$before" ]] || fail "Save as changed the photo"

# Inside the outline and outside it the picture is the photo's; on the outline it is red.
colour_near "#2080c0" "$(pixel "$marked" 320 240)" || fail "the inside of the rectangle changed: $(pixel "$marked" 320 240)"
colour_near "#2080c0" "$(pixel "$marked" 40 40)" || fail "outside the rectangle changed: $(pixel "$marked" 40 40)"
colour_near "#ff3b30" "$(pixel "$marked" 160 240)" || fail "no outline on the left edge: $(pixel "$marked" 160 240)"
colour_near "#ff3b30" "$(pixel "$marked" 320 120)" || fail "no outline on the top edge: $(pixel "$marked" 320 120)"

# Overwrite on the new file: one question (the program's own), Enter agrees.
open_editor
draw_rectangle 1 1 3 3
questions=$(log_count "save question:")
before=$(md5sum <"$marked")
xdotool mousemove "$(overwrite_x)" "$(action_y)" click 1
asked() { (($(log_count "save question:") > questions)); }
wait_for "the replace question" asked
grep -qF "save question: “marked.png” already exists. Replace it?" "$work/mervane.log" \
  || fail "the question did not name marked.png: $(grep 'save question:' "$work/mervane.log")"
pause 0.5
press Return
replaced() { [[ "$(md5sum <"$marked")" != "$before" ]]; }
wait_for "the overwritten copy" replaced
wait_for "the editor to close again" closed
(($(log_count "save question:") == questions + 1)) || fail "the overwrite asked more than once"
colour_near "#ff3b30" "$(pixel "$marked" 80 120)" || fail "no second outline: $(pixel "$marked" 80 120)"
colour_near "#2080c0" "$(pixel "$marked" 120 100)" || fail "inside the second rectangle changed: $(pixel "$marked" 120 100)"
colour_near "#ff3b30" "$(pixel "$marked" 160 240)" || fail "the first outline was lost: $(pixel "$marked" 160 240)"
ls -a "$work/pictures" | grep -q mervane- && fail "a temporary file was left: $(ls -a "$work/pictures")"

mervane_close
check_log_clean
echo "smoke: passed"
