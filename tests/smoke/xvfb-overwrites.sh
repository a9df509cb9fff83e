#!/usr/bin/env bash
# The overwrite paths one after another on one photo, each on the file the one before replaced in
# place: the annotation editor's Overwrite (one question, Enter replaces), the stitcher opened and
# closed, crop mode's "Overwrite original" behind its confirmation, the resize window's the same, and
# the effects window's Save (the question again). After each the photo holds what was asked (its
# size, its colour), the viewer shows it, and in the end the program closes with success: under the
# address sanitizer (scripts/test-sanitized) that also means no use of freed memory and no leak.
#   xvfb-overwrites.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1000
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
photo="$work/pictures/photo.jpg"
# A ramp, so that the mosaic brush changes what it covers.
convert -size 2000x1500 gradient:'#2080c0'-'#2060a0' -quality 95 "$photo"
convert -size 400x300 xc:'#c04020' "$work/pictures/second.jpg"
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" } }\n' >"$work/config/UserSettings.json"
# The save question and the effects' preview say what they did in the program's diagnostics.
export QT_LOGGING_RULES="mervane.save.info=true;mervane.effects.debug=true"

log_count() { grep -cF -- "$1" "$work/mervane.log" || true; }
size_of() { identify -format '%wx%h' "$photo" 2>/dev/null; }
sum_of() { md5sum <"$photo"; }
file_pixel() { convert "$photo" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
# Clicks the button at X Y that opens a confirmation over itself, then the confirmation's own button,
# which sits in the bottom right corner of what changed on screen when it opened (the pointer rests
# on the first button before, so that its hover look is no part of that).
confirm_from() {
  local w h x y
  xdotool mousemove "$1" "$2"
  pause 0.5
  import -window root "$work/before.png"
  xdotool click 1
  pause 1
  import -window root "$work/after.png"
  read -r w h x y <<<"$(convert "$work/before.png" "$work/after.png" -compose difference -composite \
    -threshold 8% -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')"
  ((${w:-0} > 100 && ${h:-0} > 30)) || fail "no confirmation opened (what changed: ${w}x${h})"
  xdotool mousemove $((x + w - 12)) $((y + h - 12)) click 1
}
replaced_since() { [[ "$(sum_of)" != "$1" ]]; }
question_count_above() { (($(log_count "save question: “photo.jpg” already exists. Replace it?") > $1)); }

xvfb_start
mervane_start "$photo"
wait_for "the title of the photo" title_has "photo.jpg"
main_window=$window
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
pause 1
window_geometry
left_part="$((X + WIDTH - 380))x$((Y + HEIGHT))+0+0"

# 1. The annotation editor from the context menu's mosaic brush: a stroke, Overwrite, Enter.
editor_drawn() { annotation_editor_drawn "$left_part" '#2070b0' 8%; }
editor_closed() { local w; read -r w _ _ _ <<<"$(box_of '#11151b' "$left_part" 1%)"; ((${w:-0} < 100)); }
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
pause 1
press Down Down Down Down Return
wait_for "the annotation editor" editor_drawn
xdotool mousemove $((px + pw / 4)) $((py + ph / 4)) mousedown 1
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((px + pw / 4 + pw * i / 16)) $((py + ph / 4 + ph * i / 16))
  sleep 0.05
done
xdotool mouseup 1
pause 0.5
before=$(sum_of)
questions=$(log_count "save question:")
# Overwrite sits left of Save as at the right end of the action row under the frame.
xdotool mousemove $((fx + fw + 12 + 320 - 112 - 12 - 56)) $((fy + fh + 28)) click 1
wait_for "the replace question" question_count_above 0
pause 0.5
press Return
wait_for "the annotated photo in place" replaced_since "$before"
wait_for "the editor to close" editor_closed
[[ "$(size_of)" == "2000x1500" ]] || fail "the annotated photo is $(size_of)"
(($(log_count "save question:") == questions + 1)) || fail "the annotation's overwrite asked more than once"

# 2. The stitcher, opened from the tools menu (its last entry) and closed again.
click_tools_entry_last
card_shown() { colour_near "#2b2b2b" "$(pixel_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2 - 300)))"; }
wait_for "the stitcher" card_shown
press Escape
card_gone() { ! card_shown; }
wait_for "the stitcher to close" card_gone
press Right
wait_for "the second picture" title_has "second.jpg"
press Left
wait_for "the photo again" title_has "photo.jpg"

# 3. Crop mode's Overwrite original, behind its confirmation: the centred selection is written.
before=$(sum_of)
press c
save_as_shown() {
  local w
  read -r w sh sx sy <<<"$(box_of '#db5b3d' "${WIDTH}x${HEIGHT}+${X}+${Y}" 10%)"
  ((${w:-0} > 60 && ${w:-0} < 200))
}
wait_for "crop mode's buttons" save_as_shown
pause 0.5
# Overwrite original lies left of Save as (8 between them, at least 120 wide).
confirm_from $((X + sx - 40)) $((Y + sy + sh / 2))
wait_for "the cropped photo in place" replaced_since "$before"
cropped=$(size_of)
[[ "$cropped" != "2000x1500" && -n "$cropped" ]] || fail "the crop wrote $cropped"
wait_for "the cropped photo on show" title_has "(${cropped/x/ x }"

# 4. The resize window's Overwrite original: 600 pixels wide, the height kept in proportion.
before=$(sum_of)
press j
wait_for "the resize window" find_tool
resize_window=$tool
eval "$(xdotool getwindowgeometry --shell "$tool" | sed 's/^/R/')"
xdotool mousemove $((RX + 49)) $((RY + 101)) click --repeat 2 1
xdotool key ctrl+a
xdotool type --delay 40 "600"
xdotool key Tab
pause 0.5
confirm_from $((RX + 264)) $((RY + 272))
wait_for "the resized photo in place" replaced_since "$before"
[[ "$(size_of)" == 600x* ]] || fail "the resized photo is $(size_of), not 600 wide"
wmctrl -i -c "$resize_window"
wait_for "the resize window to close" tool_gone

# 5. The effects window's Save: the hue turned, one question, Enter replaces.
before=$(sum_of)
corner=$(file_pixel 5 5)
questions=$(log_count "save question:")
window=$main_window
press F6
wait_for "the effects window" find_tool
effects_window=$tool
eval "$(xdotool getwindowgeometry --shell "$tool" | sed 's/^/E/')"
xdotool windowactivate --sync "$effects_window" >/dev/null 2>&1 || true
save_drawn() { colour_near "#db5b3d" "$(pixel_at $((EX + 330)) $((EY + 709)))"; }
wait_for "the effects window's Save button" save_drawn
previews=$(grep -cE "preview of [0-9]+x[0-9]+ published" "$work/mervane.log" || true)
xdotool mousemove $((EX + 300)) $((EY + 163)) click 1
previewed() { (($(grep -cE "preview of [0-9]+x[0-9]+ published" "$work/mervane.log" || true) > previews)); }
wait_for "the adjusted preview" previewed
xdotool mousemove $((EX + 380)) $((EY + 709)) click 1
asked_again() { (($(log_count "save question:") > questions)); }
wait_for "the effects' replace question" asked_again
pause 0.5
xdotool key --clearmodifiers Return
wait_for "the adjusted photo in place" replaced_since "$before"
colour_near "$corner" "$(file_pixel 5 5)" && fail "the effects wrote the photo unchanged: $(file_pixel 5 5)"
[[ "$(size_of)" == 600x* ]] || fail "the adjusted photo is $(size_of)"
xdotool key Escape
wait_for "the effects window to close" tool_gone

ls -a "$work/pictures" | grep -q mervane- && fail "a temporary file was left: $(ls -a "$work/pictures")"
window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
