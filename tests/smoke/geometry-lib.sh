#!/usr/bin/env bash
# Helpers of the window-geometry scenarios, on top of xvfb-lib.sh: a panel that keeps part of the
# screen for itself, the working area the window manager reports, and checks of the main window's
# frame, bars and picture.

# A panel along the bottom of the screen that reserves HEIGHT pixels (a strut, as desktop panels
# and docks set); waits until the window manager has taken the working area in.
panel_start() {
  local height=$1 width screen_height
  width=${screen_size%x*}
  screen_height=${screen_size#*x}
  xmessage -name mervane-test-panel -geometry "${width}x${height}+0+$((screen_height - height))" " " \
    >"$work/panel.log" 2>&1 &
  pids+=($!)
  panel_shown() { panel=$(xdotool search --onlyvisible --classname mervane-test-panel 2>/dev/null | head -n 1); [[ -n "$panel" ]]; }
  wait_for "the panel" panel_shown
  xprop -id "$panel" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, 0, $height"
  xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0, 0, 0, $height, 0, 0, 0, 0, 0, 0, 0, $((width - 1))"
  strut_taken() { work_area; ((AH == screen_height - height)); }
  wait_for "the working area without the panel" strut_taken
}

# Sets AX, AY, AW, AH to the working area of the first desktop.
work_area() {
  local values
  values=$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
  read -r AX AY AW AH _ <<<"$values"
}

# True when the whole window lies inside the working area.
window_inside() {
  local X Y WIDTH HEIGHT
  window_geometry
  work_area
  ((X >= AX && Y >= AY && X + WIDTH <= AX + AW && Y + HEIGHT <= AY + AH))
}

expect_inside() {
  # The window system answers moves and resizes late on a busy machine: wait for the final place.
  wait_for "the window inside the working area" window_inside
}

window_is_portrait() { local X Y WIDTH HEIGHT; window_geometry; ((HEIGHT > WIDTH)); }
window_is_landscape() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH > HEIGHT)); }

window_covers_screen() {
  local X Y WIDTH HEIGHT
  window_geometry
  ((X == 0 && Y == 0 && WIDTH == ${screen_size%x*} && HEIGHT == ${screen_size#*x}))
}

# One grab of the screen as raw RGB, for reading several pixels of the same moment cheaply.
grab_screen() { import -window root -depth 8 "rgb:$work/screen.rgb" 2>/dev/null; }
# Prints the colour #RRGGBB of the pixel at X Y of the last grab.
grabbed_pixel() {
  local offset=$((($2 * ${screen_size%x*} + $1) * 3))
  printf '#%s' "$(od -An -tx1 -j "$offset" -N 3 "$work/screen.rgb" | tr -d ' \n')"
}

# A pixel of a bar is drawn: neither the white nor the black of a window area never painted.
is_painted() {
  local colour=$1
  [[ -n "$colour" ]] && ! colour_near '#ffffff' "$colour" && ! colour_near '#000000' "$colour"
}

# The picture NAME is shown with COLOUR in the middle of the window, and the title bar and the
# bottom bar reach the window's right edge: the scene follows the window's size (a renderer that
# keeps its first size leaves them cut off and the rest unpainted).
picture_and_bars() {
  local colour=$1 X Y WIDTH HEIGHT
  window_geometry
  grab_screen
  colour_near "$colour" "$(grabbed_pixel $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))" &&
    is_painted "$(grabbed_pixel $((X + WIDTH - 3)) $((Y + 2)))" &&
    is_painted "$(grabbed_pixel $((X + WIDTH / 2)) $((Y + 2)))" &&
    is_painted "$(grabbed_pixel $((X + WIDTH - 40)) $((Y + HEIGHT - 4)))" &&
    is_painted "$(grabbed_pixel $((X + 40)) $((Y + HEIGHT - 4)))"
}

# Without the bars the picture reaches the window's top edge.
bars_hidden() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near '#d0a020' "$(pixel_at $((X + WIDTH / 2)) $((Y + 6)))"
}

# The picture NAME is shown with COLOUR in the middle of a window that lies inside the working area
# and whose bars span it.
expect_fitted() {
  local name=$1 colour=$2
  wait_for "the title of $name" title_has "$name"
  expect_inside
  wait_for "$name in the middle of the window, the bars across it" picture_and_bars "$colour"
}

# The bottom bar's buttons are centred: previous and next (80 wide each) follow four 38-wide ones.
bottom_next_point() {
  local X Y WIDTH HEIGHT
  window_geometry
  NEXT_X=$((X + WIDTH / 2 + 50))
  NEXT_Y=$((Y + HEIGHT - 26 + 10))
}

click_bottom_next() {
  local NEXT_X NEXT_Y
  bottom_next_point
  xdotool mousemove "$NEXT_X" "$NEXT_Y" click 1
}

pointer_on_bottom_next() {
  local NEXT_X NEXT_Y X Y
  bottom_next_point
  eval "$(xdotool getmouselocation --shell)"
  ((X >= NEXT_X - 3 && X <= NEXT_X + 3 && Y >= NEXT_Y - 3 && Y <= NEXT_Y + 3))
}
