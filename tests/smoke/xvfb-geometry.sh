#!/usr/bin/env bash
# The auto-fitted main window on a 1920x1080 screen whose bottom 60 pixels a panel keeps for itself:
# through pictures of very different sizes, a quarter turn, the bars hidden and shown again, side by
# side and a change of folder, the whole frame stays inside the working area, the picture is on
# screen in the middle of the window, the title and bottom bars span the window, and the pointer goes
# back onto the button that was clicked. Full screen covers the whole screen, panel included.
#   xvfb-geometry.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1920x1080
source "$(dirname "$0")/xvfb-lib.sh"
source "$(dirname "$0")/geometry-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#d02020' "$work/pictures/01.jpg"
convert -size 400x3000 xc:'#20b040' "$work/pictures/02.png"
convert -size 120x90 xc:'#2040d0' "$work/pictures/03.png"
convert -size 1600x1000 xc:'#d0a020' "$work/pictures/04.jpg"
convert -size 4000x300 xc:'#a020d0' "$work/pictures/05.png"
mkdir -p "$work/pictures2"
convert -size 600x900 xc:'#20c0c0' "$work/pictures2/10.jpg"
# Preview mode off (the bars show), auto-fit on; y switches side by side.
cat >"$work/config/UserSettings.json" <<'EOF'
{ "UIProperties": { "PreviewMode": false }, "WindowProperties": { "AutoFit": true } }
EOF
cat >"$work/config/keybindings.json" <<'EOF'
{ "Right": "Next", "Left": "Prev", "Up": "Up", "F10": "ToggleInterface", "F11": "Fullscreen", "Y": "SideBySide",
  "Shift+Right": "NextFolder" }
EOF

xvfb_start
panel_start 60

mervane_start "$work/pictures/01.jpg"
expect_fitted "01.jpg" '#d02020' 800 600

# Each step keeps the window inside the working area, whatever the previous size and place.
for step in "02.png #20b040 400 3000" "03.png #2040d0 120 90" "04.jpg #d0a020 1600 1000" "05.png #a020d0 4000 300"; do
  read -r name colour width height <<<"$step"
  press Right
  expect_fitted "$name" "$colour" "$width" "$height"
done
press Left
expect_fitted "04.jpg" '#d0a020' 1600 1000

# A quarter turn lays the window on its side: taller than wide, nothing of the picture cut.
press Up
wait_for "the turned window" window_is_portrait
expect_fitted "04.jpg" '#d0a020' 1000 1600
press Up Up Up
wait_for "the window back upright" window_is_landscape

# The bars hidden and shown again.
press F10
wait_for "the bars hidden" bars_hidden
expect_inside
press F10
expect_fitted "04.jpg" '#d0a020'

# Side by side and back.
press y
wait_for "two pictures in the title" title_has "05.png"
expect_inside
press y
expect_fitted "04.jpg" '#d0a020'

# A click on the bottom bar's next button: once the window has its new size and place, the pointer
# is back on that button.
click_bottom_next
expect_fitted "05.png" '#a020d0'
wait_for "the pointer back on the next button" pointer_on_bottom_next

# Full screen covers the panel too; leaving it brings the window back inside the working area.
press F11
wait_for "the window covering the whole screen" window_covers_screen
press F11
expect_fitted "05.png" '#a020d0'

# The next folder: the window takes the size of the picture shown there, not of the last one here.
press shift+Right
expect_fitted "10.jpg" '#20c0c0' 600 900
wait_for "the window of the portrait picture" window_is_portrait

mervane_close
check_log_clean
echo "smoke: passed"
