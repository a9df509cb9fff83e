#!/usr/bin/env bash
# The image stitcher on a real screen: the tools menu opens it over the photo with the photo in its
# list; a second picture comes in through the open dialog, a gap and a green background are set, and
# Stitch and save as writes the joined picture through the save dialog, after which the viewer shows
# it. The written file's size, both pictures and the gap are checked; Escape then closes the stitcher.
#   xvfb-stitch.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1000
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures" "$work/other"
first="$work/pictures/a.png"
second="$work/other/b.png"
convert -size 1000x700 xc:'#c02020' "$first"
convert -size 800x500 xc:'#2040d0' "$second"
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
# The save dialog says what it shows in the program's save diagnostics.
export QT_LOGGING_RULES="mervane.save.info=true;mervane.files.dialog.info=true"
joined="$work/pictures/a-stitched.png"

# The card lies centred over the view between the title bar (31) and the bottom bar (26), 800 × 660
# when the window has room for it; clicks below are taken from its top-left corner at that size.
# A smaller window makes the card smaller (8 from the view's edges).
card_left=0
card_top=0
card_width=800
place_card() {
  local X Y WIDTH HEIGHT card_height
  window_geometry
  card_width=$((WIDTH - 16 < 800 ? WIDTH - 16 : 800))
  card_height=$((HEIGHT - 73 < 660 ? HEIGHT - 73 : 660))
  card_left=$((X + (WIDTH - card_width) / 2))
  card_top=$((Y + 31 + (HEIGHT - 57 - card_height) / 2))
}
click_in_card() {
  xdotool mousemove $((card_left + $1)) $((card_top + $2)) click 1
}
card_shown() {
  colour_near "#2b2b2b" "$(pixel_at $((card_left + card_width / 2)) $((card_top + 3)))"
}
# The window gives the card's room back when the stitcher closes: the card's place is taken anew.
card_gone() { place_card; ! card_shown; }
file_pixel() {
  convert "$joined" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}
joined_written() { [[ -s "$joined" ]]; }
log_has() { grep -qF -- "$1" "$work/mervane.log"; }
save_dialog_open() { grep -q "save dialog:" "$work/mervane.log"; }
# Our save dialog, in the photo's folder with the suggested name; Enter takes it.
choose_save_target() {
  wait_for "the save dialog" save_dialog_open
  log_has "| button: Save | folder: $work/pictures | name: a-stitched.png" \
    || fail "the save dialog did not offer a-stitched.png beside the photo: $(grep 'save dialog:' "$work/mervane.log")"
  pause 0.5
  press Return
}

xvfb_start
mervane_start "$first"
wait_for "the title of the photo" title_has "a.png"
place_card

xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
click_tools_entry_last
wait_for "the stitcher's card" card_shown
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

# Add images: the program's open dialog, in the photo's folder, takes the second picture's path
# typed into its path bar.
click_in_card 68 104
open_dialog_in() { grep -qF "open dialog: Select files - Mervane | button: Open | folder: $1" "$work/mervane.log"; }
wait_for "the open dialog in the photo's folder" open_dialog_in "$work/pictures"
pause 0.5
xdotool key ctrl+l
pause 0.3
xdotool type --delay 10 "$second"
xdotool key Return
pause 1
# A gap of 10 pixels and a green background.
click_in_card 609 221
xdotool key ctrl+a
xdotool type --delay 20 "10"
xdotool key Return
click_in_card 628 291
xdotool key ctrl+a
xdotool type --delay 20 "#FF00FF00"

# Stitch and save as, then the save dialog with the suggested name beside the photo.

click_in_card 709 622
choose_save_target
wait_for "the joined picture" joined_written
wait_for "the viewer to show the joined picture" title_has "a-stitched.png"
# Its place in the folder at once, while the stitcher is still open.
title_has "a-stitched.png 1/2 files" || fail "the title does not count the joined picture: $(xdotool getwindowname "$window")"

size=$(identify -format '%wx%h' "$joined")
[[ "$size" == "1810x700" ]] || fail "the joined picture is $size, not 1810x700"
colour_near "#c02020" "$(file_pixel 500 350)" || fail "the first picture is not on the left: $(file_pixel 500 350)"
colour_near "#00ff00" "$(file_pixel 1005 350)" || fail "the gap is not green: $(file_pixel 1005 350)"
colour_near "#2040d0" "$(file_pixel 1400 350)" || fail "the second picture is not on the right: $(file_pixel 1400 350)"
# The shorter picture is centred: background above and below it.
colour_near "#00ff00" "$(file_pixel 1400 50)" || fail "no background above the second picture: $(file_pixel 1400 50)"
colour_near "#00ff00" "$(file_pixel 1400 690)" || fail "no background below the second picture: $(file_pixel 1400 690)"

# The stitcher stays open after a save (the window has grown to the joined picture: the card is
# found again); Escape closes it.
pause 1
place_card
card_shown || fail "the stitcher closed after the save"
press Escape
wait_for "the stitcher to close" card_gone
title_has "a-stitched.png" || fail "unexpected title: $(xdotool getwindowname "$window")"
mervane_close
check_log_clean

# Side by side, with small pictures: the window grows to give the card its room while the stitcher
# is open, and a joined picture saved as the last of the folder is shown alone with its place,
# never a blank window under "Loading…".
rm -f "$work/pictures/"*
convert -size 300x200 xc:'#c02020' "$work/pictures/a.png"
convert -size 300x200 xc:'#2040d0' "$work/pictures/b.png"
printf '{ "UIProperties": { "PreviewMode": false }, "ImageScaling": { "ShowImageSideBySide": true } }\n' \
  >"$work/config/UserSettings.json"
: >"$work/mervane.log"
mervane_start "$work/pictures/a.png"
wait_for "the pair's title" title_has "b.png 2/2 files"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
click_tools_entry_last
roomy() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH >= 818 && HEIGHT >= 736)); }
wait_for "the window to give the card its room" roomy
place_card
wait_for "the stitcher's card" card_shown
click_in_card 68 104
pause 1.5
xdotool key ctrl+l
pause 0.3
xdotool type --delay 10 "$work/pictures/b.png"
xdotool key Return
pause 1
click_in_card 709 622
save_dialogs() { (( $(grep -c "save dialog:" "$work/mervane.log") >= 1 )); }
wait_for "the save dialog" save_dialogs
pause 0.5
xdotool key ctrl+a
xdotool type --delay 20 "zz.png"
xdotool key Return
last_written() { [[ -s "$work/pictures/zz.png" ]]; }
wait_for "the joined picture" last_written
wait_for "the joined picture alone with its place" title_has "zz.png 3/3 files"
title_has "Loading" && fail "the title still says Loading: $(xdotool getwindowname "$window")"
press Escape
# Closed, the stitcher gives the room back: the window fits the small joined picture again.
room_given_back() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH < 818)); }
wait_for "the stitcher to close and give the room back" room_given_back
pause 1
title_has "zz.png 3/3 files" || fail "unexpected title after closing: $(xdotool getwindowname "$window")"
# The joined picture is on show (red, then blue), not a blank view.
X=0 Y=0 WIDTH=0 HEIGHT=0
window_geometry
shown_left=$(pixel_at $((X + WIDTH / 4)) $((Y + HEIGHT / 2)))
shown_right=$(pixel_at $((X + 3 * WIDTH / 4)) $((Y + HEIGHT / 2)))
colour_near "#c02020" "$shown_left" || fail "the joined picture's left half is not shown: $shown_left"
colour_near "#2040d0" "$shown_right" || fail "the joined picture's right half is not shown: $shown_right"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-side-by-side.png"

mervane_close
check_log_clean
echo "smoke: passed"
