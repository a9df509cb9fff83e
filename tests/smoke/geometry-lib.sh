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

# Reads rgb bytes of a line of pixels on stdin; prints the first and the last index of the pixels
# near COLOUR (#RRGGBB), or nothing when there is none.
colour_run() {
  local colour=$1
  od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d' |
    awk -v r=$((16#${colour:1:2})) -v g=$((16#${colour:3:2})) -v b=$((16#${colour:5:2})) '
      function near(a, c) { return a - c <= 24 && c - a <= 24 }
      { v[n++] = $1 }
      END {
        first = -1
        for (i = 0; i + 2 < n; i += 3)
          if (near(v[i], r) && near(v[i + 1], g) && near(v[i + 2], b)) { if (first < 0) first = i / 3; last = i / 3 }
        if (first >= 0) print first, last
      }'
}

# Prints the first and the last index of the pixels near COLOUR along the line GEOMETRY (WxH+X+Y, a
# row or a column of the screen) of the last grab, or nothing when there is none.
line_run() {
  convert -size "$screen_size" -depth 8 "rgb:$work/screen.rgb" -crop "$1" +repage rgb:- | colour_run "$2"
}

# Sets LEFT, RIGHT (across the window's middle row) and TOP, BOTTOM (down its middle column), in
# window coordinates, to the ends of the picture drawn in COLOUR, from the last grab.
picture_extent() {
  local colour=$1 X Y WIDTH HEIGHT row column
  window_geometry
  row=$(line_run "${WIDTH}x1+$X+$((Y + HEIGHT / 2))" "$colour")
  column=$(line_run "1x${HEIGHT}+$((X + WIDTH / 2))+$Y" "$colour")
  [[ -n "$row" && -n "$column" ]] || return 1
  read -r LEFT RIGHT <<<"$row"
  read -r TOP BOTTOM <<<"$column"
}

# The picture (PICTURE_WIDTH x PICTURE_HEIGHT, drawn in COLOUR) keeps its proportions, is centred
# across the window, and is drawn at its own size when that fits the working area (with room for the
# bars), smaller otherwise, never larger.
picture_scaled() {
  local colour=$1 width=$2 height=$3 LEFT RIGHT TOP BOTTOM X Y WIDTH HEIGHT drawn_width drawn_height
  grab_screen
  picture_extent "$colour" || return 1
  window_geometry
  work_area
  drawn_width=$((RIGHT - LEFT + 1))
  drawn_height=$((BOTTOM - TOP + 1))
  # Proportions within two pixels of the picture's, measured along the longer side.
  if ((width >= height)); then
    ((drawn_width * height / width - drawn_height <= 2 && drawn_height - drawn_width * height / width <= 2)) || return 1
  else
    ((drawn_height * width / height - drawn_width <= 2 && drawn_width - drawn_height * width / height <= 2)) || return 1
  fi
  # Centred across the window.
  ((LEFT - (WIDTH - 1 - RIGHT) <= 2 && (WIDTH - 1 - RIGHT) - LEFT <= 2)) || return 1
  if ((width <= AW - 10 && height <= AH - 100)); then
    ((drawn_width >= width - 2 && drawn_width <= width + 2 && drawn_height >= height - 2 && drawn_height <= height + 2))
  else
    ((drawn_width <= width && drawn_height <= height))
  fi
}

# The picture NAME is shown with COLOUR in the middle of a window that lies inside the working area
# and whose bars span it; with its size (WIDTH HEIGHT), also at the expected scale.
expect_fitted() {
  local name=$1 colour=$2
  wait_for "the title of $name" title_has "$name"
  expect_inside
  wait_for "$name in the middle of the window, the bars across it" picture_and_bars "$colour"
  if (($# >= 4)); then
    wait_for "$name centred at the expected scale" picture_scaled "$colour" "$3" "$4"
  fi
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
