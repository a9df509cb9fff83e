#!/usr/bin/env bash
# The annotation editor on a real screen: the context menu's mosaic brush opens it over a generated
# photo, the tool list switches to the rectangle, the pointer draws a rectangle, and the editor
# overwrites the photo after its own question (Overwrite, then Confirm overwrite); the saved file
# is shown again and its pixels are red on the rectangle's outline and unchanged inside and outside.
#   xvfb-annotate.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1400x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
photo="$work/pictures/photo.jpg"
convert -size 640x480 xc:'#2080c0' -quality 95 "$photo"
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" } }\n' >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$photo"
wait_for "the title of the photo" title_has "photo.jpg"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 1

# The box of the screen pixels near a colour (optionally within a region WxH+X+Y): "w h x y".
box_of() {
  local colour=$1 region=${2:-} fuzz=${3:-4%}
  import -window root "$work/screen.png"
  if [[ -n "$region" ]]; then convert "$work/screen.png" -crop "$region" +repage "$work/region.png"
  else cp "$work/screen.png" "$work/region.png"; fi
  convert "$work/region.png" -fuzz "$fuzz" -fill white -opaque "$colour" -fill black +opaque white -trim \
    -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}
editor_open() {
  local w
  read -r w _ _ _ <<<"$(box_of '#2080c0' "$left_part")"
  # The editor shows the picture smaller than the maximised viewer, beside its style column.
  ((w > 100 && w < 900))
}

# The context menu's fourth entry opens the editor on the mosaic brush.
window_geometry
# The editor's picture and frame lie left of its style column.
left_part="$((X + WIDTH - 380))x$((Y + HEIGHT))+0+0"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 1
press Down Down Down Down Return
wait_for "the annotation editor" editor_open
read -r pw ph px py <<<"$(box_of '#2080c0' "$left_part")"
# The dark frame around the picture: the tool list sits above its left end, the action row below it.
read -r fw fh fx fy <<<"$(box_of '#11151b' "$left_part" 1%)"
echo "smoke: picture $pw x $ph at $px,$py; frame $fw x $fh at $fx,$fy"

# The tool list opens under itself: the rectangle is its fourth row (rows of 26).
xdotool mousemove $((fx + 80)) $((fy - 25)) click 1
sleep 0.5
xdotool mousemove $((fx + 60)) $((fy - 25 + 4 * 26)) click 1
sleep 0.5

# A rectangle from a quarter to three quarters of the picture.
x1=$((px + pw / 4)); y1=$((py + ph / 4)); x2=$((px + 3 * pw / 4)); y2=$((py + 3 * ph / 4))
xdotool mousemove "$x1" "$y1" mousedown 1
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

before=$(md5sum "$photo")
# Overwrite is the middle one of the three buttons at the right end of the action row, under the
# frame; the editor's own question then shows below the row, with Confirm overwrite at its right.
xdotool mousemove $((fx + fw + 12 + 320 - 112 - 12 - 66)) $((fy + fh + 10 + 18)) click 1
question_shown() { local w; read -r w _ _ _ <<<"$(box_of '#48a9e6' "$((fw))x200+$fx+$((fy + fh - 150))")"; ((w > 300)); }
wait_for "the overwrite question" question_shown
read -r qw qh qx qy <<<"$(box_of '#48a9e6' "$((fw + 332))x200+$fx+$((fy + fh - 150))")"
xdotool mousemove $((fx + qx + qw - 12 - 70)) $((fy + fh - 150 + qy + qh / 2)) click 1
saved() { [[ "$(md5sum "$photo")" != "$before" ]]; }
wait_for "the overwritten photo" saved
# Closed: the editor's dark frame has gone.
closed() { local w; read -r w _ _ _ <<<"$(box_of '#11151b' "$left_part" 1%)"; ((${w:-0} < 100)); }
wait_for "the editor to close" closed

# Inside the outline and outside it the photo is as it was; on the outline it is red.
pixel() { convert "$photo" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1; }
colour_near "#2080c0" "$(pixel 320 240)" || fail "the inside of the rectangle changed: $(pixel 320 240)"
colour_near "#2080c0" "$(pixel 40 40)" || fail "outside the rectangle changed: $(pixel 40 40)"
colour_near "#ff3b30" "$(pixel 160 240)" || fail "no outline on the left edge: $(pixel 160 240)"
colour_near "#ff3b30" "$(pixel 320 120)" || fail "no outline on the top edge: $(pixel 320 120)"

mervane_close
check_log_clean
echo "smoke: passed"
