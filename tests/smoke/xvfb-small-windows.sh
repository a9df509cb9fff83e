#!/usr/bin/env bash
# Editors and dialogs in the small windows that auto-fit gives small pictures, on a real screen: a
# 400 x 300 picture (a 450 x 450 window) and a 400 x 900 one (450 x 960). The annotation editor and
# the stitcher grow the window to their whole cards, with Save as (Stitch and save as) inside it, and
# give the room back when they close; a mark drawn and then Escape, the window's close or Back asks
# before the mark goes (Escape keeps it, Enter lets it and the window go). Crop mode's bar and its
# overwrite confirmation, the save dialog it opens and the open dialog lie whole inside the window.
# Both interface languages.
#   xvfb-small-windows.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1100
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 xc:'#30a050' "$work/pictures/wide.png"
convert -size 400x900 xc:'#30a050' "$work/pictures/tall.png"
# The dialogs say what they show in the program's diagnostics.
export QT_LOGGING_RULES="mervane.save.info=true;mervane.files.dialog.info=true"
accent='#db5b3d'
log_has() { grep -qF -- "$1" "$work/mervane.log"; }
log_count() { grep -cF -- "$1" "$work/mervane.log" || true; }

# As box_of, but of solid parts only: thin strokes of that colour (dimmed letters) are worn away
# before the box is taken, and the box grown back by what was worn.
solid_box_of() {
  local colour=$1 region=$2 fuzz=${3:-1%}
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$region" +repage -fuzz "$fuzz" -fill black +opaque "$colour" -fill white \
    -opaque "$colour" -morphology Erode Square:2 -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+' |
    { read -r w h x y || true; [[ -z "${w:-}" ]] || echo "$((w + 4)) $((h + 4)) $((x - 2)) $((y - 2))"; }
}
# The window's region of the screen.
window_region() { window_geometry; echo "${WIDTH}x${HEIGHT}+${X}+${Y}"; }
# Sets bw bh bx by (screen coordinates) to the box of the colour $1 inside the window, or inside its
# part from $2 down to $3 above its bottom edge; true when one larger than 20 x 10 is there.
box_in_window() {
  local X Y WIDTH HEIGHT top=${2:-0} bottom=${3:-0}
  window_geometry
  local finder=box_of
  [[ -n "${5:-}" ]] && finder=solid_box_of
  read -r bw bh bx by <<<"$($finder "$1" "${WIDTH}x$((HEIGHT - top - bottom))+${X}+$((Y + top))" "${4:-6%}")"
  bx=$((X + ${bx:-0})) by=$((Y + top + ${by:-0}))
  ((${bw:-0} > 20 && ${bh:-0} > 10))
}
accent_shown() { box_in_window "$accent"; }
# The last box lies whole inside the window, 4 from its edges or more.
box_inside() {
  local X Y WIDTH HEIGHT
  window_geometry
  ((bx >= X + 4 && by >= Y + 4 && bx + bw <= X + WIDTH - 4 && by + bh <= Y + HEIGHT - 4))
}
expect_inside() {
  box_inside || fail "$1 is not whole inside the window: ${bw}x${bh}+${bx}+${by} in $(window_region)"
  echo "smoke: $1 ${bw}x${bh}+${bx}+${by} in $(window_region)"
}
# A question over a dimmed window: its panel (the dialog colour, not dimmed) in the window's middle.
question_shown() { box_in_window '#2b2b2b' 0 0 1% solid && ((bw > 250 && bw < 440 && bh < 300)); }
# Clicks an entry of the bottom bar's tools card: $1 = left or right column, its last row.
click_tools_entry() {
  wait_for "the window to keep its place and size" window_settled
  local X Y WIDTH HEIGHT
  window_geometry
  local card_x=$((X + WIDTH / 2 + 175 - 306)) card_y=$((Y + HEIGHT - 26 - 289)) column=89
  [[ $1 == right ]] && column=267
  click_tools_card_at $((card_x + column)) $((card_y + 230))
}
width_is() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH == $1)); }
grown_to() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH >= $1 && HEIGHT >= $2)); }
# A red mark on the picture, left of the style column (whose palette has a red swatch).
red_mark() {
  local X Y WIDTH HEIGHT w
  window_geometry
  read -r w _ _ _ <<<"$(box_of '#ff3b30' "$((WIDTH - 360))x${HEIGHT}+${X}+${Y}" 12%)"
  ((${w:-0} > 20))
}
no_red_mark() { ! red_mark; }

# The annotation editor: opened from the tools card, a rectangle drawn on its picture.
open_editor() {
  click_tools_entry left
  wait_for "the window to grow to the annotation editor" grown_to 640 420
  wait_for "the editor's Save as" accent_shown
}
draw_mark() {
  local X Y WIDTH HEIGHT fw fh fx fy pw ph px py
  window_geometry
  # The picture and its dark frame lie left of the style column.
  annotation_frame() { annotation_editor_drawn "$((X + WIDTH - 360))x$((Y + HEIGHT))+0+0" '#30a050'; }
  wait_for "the editor's frame around the picture" annotation_frame
  # The tool list above the frame; the rectangle is its fourth row.
  xdotool mousemove $((fx + 80)) $((fy - 25)) click 1
  pause 0.5
  xdotool mousemove $((fx + 60)) $((fy - 25 + 4 * 26)) click 1
  pause 0.5
  local x1=$((px + pw / 4)) y1=$((py + ph / 4)) i
  xdotool mousemove "$x1" "$y1" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x1 + pw / 2 * i / 8)) $((y1 + ph / 2 * i / 8))
    sleep 0.05
  done
  xdotool mouseup 1
  wait_for "the drawn mark" red_mark
}

check_window() {
  local picture=$1 size=$2 language=$3
  printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "%s" } }\n' "$language" \
    >"$work/config/UserSettings.json"
  : >"$work/mervane.log"
  mervane_start "$picture"
  wait_for "the title of $(basename "$picture")" title_has "$(basename "$picture")"
  wait_for "the picture's $size window" grown_to "${size%x*}" "${size#*x}"
  local X Y WIDTH HEIGHT
  window_geometry
  [[ "${WIDTH}x${HEIGHT}" == "$size" ]] || fail "the window is ${WIDTH}x${HEIGHT}, not $size"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

  # The annotation editor, whole; Escape with a mark asks, Escape keeps it, Ctrl+Z takes it back and
  # Escape then closes at once, giving the room back.
  open_editor
  expect_inside "the annotation editor's Save as ($language, $size)"
  [[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-annotate-$language-$size.png"
  draw_mark
  press Escape
  wait_for "the question before the mark goes" question_shown
  echo "smoke: question ${bw}x${bh}+${bx}+${by}"
  expect_inside "the question"
  press Escape
  wait_for "the editor again after Keep editing" accent_shown
  red_mark || fail "Keep editing lost the mark"
  press ctrl+z
  wait_for "the mark to be undone" no_red_mark
  press Escape
  wait_for "the editor to close and give the room back" width_is 450

  # Back with a mark asks as well; Enter lets it go.
  open_editor
  draw_mark
  press Escape
  wait_for "the question" question_shown
  press Return
  wait_for "the editor to close after Discard" width_is 450

  # The stitcher: the window grows to its whole card (800 x 660 and 8 around it between the bars);
  # Escape gives the room back.
  click_tools_entry right
  wait_for "the window to grow to the stitcher" grown_to 818 736
  [[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-stitch-$language-$size.png"
  press Escape
  wait_for "the stitcher to close and give the room back" width_is 450

  # Crop mode: its bar, the overwrite confirmation above it and the save dialog of Save as.
  press c
  wait_for "crop mode's Save as" accent_shown
  expect_inside "crop mode's Save as ($language, $size)"
  local save_x=$((bx + bw / 2)) save_y=$((by + bh / 2))
  xdotool mousemove $((bx - 8 - 60)) "$save_y" click 1
  flyout_shown() { box_in_window '#2b2b2b' 40 $((Y + HEIGHT - by + 4)) 1% solid && ((bw > 150)); }
  wait_for "the overwrite confirmation" flyout_shown
  expect_inside "the overwrite confirmation ($language, $size)"
  press Escape
  pause 0.5
  local dialogs
  dialogs=$(log_count "save dialog:")
  xdotool mousemove "$save_x" "$save_y" click 1
  save_dialog_open() { (($(log_count "save dialog:") > dialogs)); }
  wait_for "the save dialog" save_dialog_open
  wait_for "the save dialog's Save" accent_shown
  expect_inside "the save dialog's Save ($language, $size)"
  press Escape
  pause 0.5
  press Escape
  crop_closed() { ! accent_shown; }
  wait_for "crop mode to close" crop_closed

  # The open dialog.
  dialogs=$(log_count "open dialog:")
  press ctrl+o
  open_dialog_open() { (($(log_count "open dialog:") > dialogs)); }
  wait_for "the open dialog" open_dialog_open
  # The panel itself, not a bar of the same colour while the dialog is still being made.
  open_panel() { box_in_window '#2b2b2b' 0 0 1% solid && ((bw > 380 && bh > 150)); }
  wait_for "the open dialog's panel" open_panel
  expect_inside "the open dialog ($language, $size)"
  press Escape
  pause 0.5

  # The window's close with a mark in the editor asks first; Enter closes both.
  open_editor
  draw_mark
  wmctrl -i -c "$window"
  wait_for "the question before the window closes" question_shown
  kill -0 "$app" 2>/dev/null || fail "the window closed without asking"
  press Return
  local deadline=$((SECONDS + wait_seconds)) status=0
  while kill -0 "$app" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "mervane did not end after Discard"
    sleep 0.2
  done
  wait "$app" || status=$?
  [[ $status -eq 0 ]] || fail "mervane ended with exit code $status"
  check_log_clean
}

xvfb_start
for language in en zh-CN; do
  check_window "$work/pictures/wide.png" 450x450 "$language"
  check_window "$work/pictures/tall.png" 450x960 "$language"
done
echo "smoke: passed"
