#!/usr/bin/env bash
# The image-information window on a real screen: I opens it over the shown photo, a title typed into
# its title box and confirmed with Enter is written into the photo's EXIF data (read back by another
# EXIF reader, exiftool) with the picture's pixels untouched, a width typed into its width box
# resizes the photo only once the question before replacing it is answered (Escape keeps the photo
# as it was, and the box its width), the date box of a photo without a date taken is empty, and
# Escape closes the window, which keeps its size in ImageInfoWindow.json.
#   xvfb-imageinfo.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1000
source "$(dirname "$0")/xvfb-lib.sh"

command -v exiftool >/dev/null || { echo "smoke: exiftool is missing (scripts/install-deps.sh installs it)"; exit 1; }
mervane_prepare
mkdir -p "$work/pictures"
photo="$work/pictures/photo.jpg"
convert -size 400x300 gradient:'#20a040-#2030c0' -quality 90 "$photo"
exiftool -q -overwrite_original -EXIF:Make=Acme "$photo"
pixels_before=$(identify -format '%#' "$photo")
# Preview mode off, so that the window may write into the file.
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

title_in_file() { [[ "$(exiftool -s3 -EXIF:XPTitle "$photo" 2>/dev/null)" == "Harbour at dusk" ]]; }
info_window=""
find_info_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [[ "$id" != "$window" ]] && { info_window=$id; return 0; }
  done
  return 1
}
info_window_gone() { ! xdotool getwindowname "$info_window" >/dev/null 2>&1 || ! find_info_window; }
info_window_at() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$info_window")"
  ((X == 50 && Y == 20 && WIDTH == 1500 && HEIGHT == 960))
}
record_has_size() { grep -q '"Width": 1500' "$work/config/ImageInfoWindow.json" 2>/dev/null; }

xvfb_start
mervane_start "$photo"
wait_for "the title of the photo" title_has "photo.jpg"

# The pointer rests in a corner: a tooltip shown under it holds back the main window's keys (the
# key filter counts it as an open pop-up).
xdotool mousemove 0 0
press i
wait_for "the image-information window" find_info_window
[[ "$(xdotool getwindowname "$info_window")" == *" - Mervane" ]] || fail "unexpected title: $(xdotool getwindowname "$info_window")"
# Wide and high enough that the title box shows without scrolling, at a known place.
xdotool windowsize "$info_window" 1500 960
xdotool windowmove "$info_window" 50 20
wait_for "the window's new place and size" info_window_at
pause 0.5

# The photo holds no date taken: its date box, the first row of the authorship section, is empty,
# without the present date standing in grey for a value.
date_box_empty() {
  local spread
  spread=$(import -window root -crop 90x16+182+670 +repage -format '%[fx:standard_deviation]' info: 2>/dev/null)
  [[ -n "$spread" ]] && awk -v s="$spread" 'BEGIN { exit !(s < 0.02) }'
}
date_box_empty || fail "the date box of a photo without a date taken shows a date"

# The title box: the fourth row of the authorship section.
xdotool mousemove 400 836 click 1
xdotool type --delay 20 "Harbour at dusk"
xdotool key Return
wait_for "the title in the file" title_in_file
[[ "$(exiftool -s3 -EXIF:Make "$photo")" == "Acme" ]] || fail "the camera maker was lost"
[[ "$(identify -format '%#' "$photo")" == "$pixels_before" ]] || fail "the picture's pixels changed"

# The width box, the fourth row of the file section: Enter asks before the photo is replaced.
photo_size() { identify -format '%wx%h' "$photo"; }
resized() { [[ "$(photo_size)" == "200x150" ]]; }
xdotool mousemove 400 237 click 1
xdotool key ctrl+a
xdotool type --delay 20 "200"
xdotool key Return
pause 1.5
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
[[ "$(photo_size)" == "400x300" ]] || fail "the photo was resized before the question was answered"
xdotool key Escape
pause 1.5
[[ "$(photo_size)" == "400x300" ]] || fail "the photo was resized although the question was cancelled"
# Cancelled, the width box shows the photo's own width again: Enter there asks nothing and keeps
# the photo (a box that kept the cancelled 200 would ask again, and the second Enter would agree).
xdotool mousemove 400 237 click 1
xdotool key Return
pause 1
xdotool key Return
pause 1.5
[[ "$(photo_size)" == "400x300" ]] || fail "the width box kept the cancelled width: the photo was resized"
xdotool mousemove 400 237 click 1
xdotool key ctrl+a
xdotool type --delay 20 "200"
xdotool key Return
pause 1
xdotool key Return
wait_for "the resized photo" resized
[[ "$(exiftool -s3 -EXIF:XPTitle "$photo")" == "Harbour at dusk" ]] || fail "the title was lost by the resize"

# The window shows the resized photo's values before its title box is clicked: while it is filled
# again its rows are not where they will be. (The rows around the title box: the width box above,
# which has the focus, blinks its cursor.)
authorship_rows() { import -window root -crop 1500x300+50+600 -depth 8 rgb:- 2>/dev/null | md5sum; }
info_window_settled() {
  local first
  first=$(authorship_rows)
  pause 0.5
  [[ "$(authorship_rows)" == "$first" ]]
}
wait_for "the window to show the resized photo" info_window_settled

# The size boxes keep Escape; from the title box it closes the window.
xdotool mousemove 400 836 click 1
xdotool key Escape
wait_for "the window to close" info_window_gone
wait_for "the window's record" record_has_size
title_has "photo.jpg" || fail "the photo is no longer shown: $(xdotool getwindowname "$window")"

mervane_close
check_log_clean
echo "smoke: passed"
