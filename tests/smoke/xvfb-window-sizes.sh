#!/usr/bin/env bash
# The main window's own size on a real screen. Auto-fitted: the start screen is 450 by 450 inside the
# bars; a photo's window that the window manager makes smaller keeps that size, with the whole photo
# fitted into it at once, and the next picture is fitted again. Sized by hand: the annotation editor
# and the stitcher make a small window larger while they are open, and it goes back to its place and
# size when they close, which is what the settings keep.
#   xvfb-window-sizes.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1600x1000
source "$(dirname "$0")/xvfb-lib.sh"
source "$(dirname "$0")/geometry-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
# A 4000x3000 photo, blue with a green band down its right edge and a yellow one along its bottom:
# both show only when the whole photo is drawn.
photo="$work/pictures/a.jpg"
convert -size 4000x3000 xc:'#2050d0' -fill '#d0c020' -draw 'rectangle 0,2700 3999,2999' \
  -fill '#20c040' -draw 'rectangle 3600,0 3999,2999' -quality 90 "$photo"
convert -size 800x600 xc:'#c03090' "$work/pictures/b.png"
settings="$work/config/UserSettings.json"
stored() {
  python3 -c 'import json, sys; w = json.load(open(sys.argv[1]))["WindowProperties"]; print(w["Left"], w["Top"], w["Width"], w["Height"])' \
    "$settings" 2>/dev/null
}
geometry_is() { local X Y WIDTH HEIGHT; window_geometry; [[ "$X $Y $WIDTH $HEIGHT" == "$1" ]]; }
size_is() { local X Y WIDTH HEIGHT; window_geometry; [[ "${WIDTH}x$HEIGHT" == "$1" ]]; }
larger_than() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH > $1 && HEIGHT > $2)); }

# The whole photo in the window: across its middle row the green band ends before the window's
# right edge, down its middle column the yellow band ends above the bottom bar, and blue lies left
# of the band and above it.
photo_whole() {
  local X Y WIDTH HEIGHT row column first last
  window_geometry
  grab_screen
  row=$(line_run "${WIDTH}x1+$X+$((Y + HEIGHT / 2))" '#20c040')
  column=$(line_run "1x${HEIGHT}+$((X + WIDTH / 3))+$Y" '#d0c020')
  [[ -n "$row" && -n "$column" ]] || return 1
  read -r first last <<<"$row"
  ((last <= WIDTH - 2 && first > 20)) || return 1
  colour_near '#2050d0' "$(grabbed_pixel $((X + first - 10)) $((Y + HEIGHT / 2)))" || return 1
  read -r first last <<<"$column"
  ((last < HEIGHT - 27 && first > 40))
}

xvfb_start

# Auto-fit: the start screen, 450 by 450 with the title bar (32), the bottom bar (26) and the frame.
printf '{ "UIProperties": { "PreviewMode": false }, "WindowProperties": { "AutoFit": true } }\n' >"$settings"
mervane_start
wait_for "the start screen" title_has "No image"
wait_for "the start screen at 450 by 450" size_is 452x510
expect_inside
mervane_close

# Auto-fit: the photo's window made smaller by the window manager.
mervane_start "$photo"
wait_for "the title of the photo" title_has "a.jpg"
wait_for "the whole photo in its fitted window" photo_whole
xdotool windowsize "$window" 700 500
wait_for "the window at the size the window manager gave it" size_is 700x500
wait_for "the whole photo in the smaller window" photo_whole
pause 1
size_is 700x500 || fail "the window did not keep the size the window manager gave it"
# The next picture is fitted again.
press Right
expect_fitted "b.png" '#c03090' 800 600
wait_for "the window fitted to the next picture" size_is 802x660
mervane_close

# Sized by hand: a small window grows for the annotation editor and the stitcher, and goes back.
printf '{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" },
  "WindowProperties": { "AutoFit": false, "Left": 300, "Top": 200, "Width": 600, "Height": 450 } }\n' >"$settings"
mervane_start "$work/pictures/b.png"
wait_for "the window where the settings put it" geometry_is "300 200 600 450"
wait_for "the picture on show" title_has "b.png"
# The context menu's fourth entry opens the annotation editor (its mosaic brush).
xdotool mousemove 600 425 click 3
pause 1
press Down Down Down Down Return
wait_for "the window larger for the annotation editor" larger_than 600 450
pause 1
press Escape
wait_for "the window back after the annotation editor" geometry_is "300 200 600 450"
click_tools_entry_last
wait_for "the window larger for the stitcher" larger_than 600 450
pause 1
press Escape
wait_for "the window back after the stitcher" geometry_is "300 200 600 450"
mervane_close
[[ "$(stored)" == "300 200 600 450" ]] || fail "the settings did not keep the window's own size: $(stored)"

check_log_clean
echo "smoke: passed"
