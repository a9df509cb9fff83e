#!/usr/bin/env bash
# Shared by the real-window scenarios: a private Xvfb with a window manager, a private copy of the
# viewer with its language files, private home, configuration and runtime folders, and polling
# helpers. Every check waits for its condition (generous time-outs); where the program is given a
# moment to react before the next step (a card fading in, a drag), `pause` waits it.
# A scenario sources this file after setting `mervane` (the executable) and optionally
# `screen_size` (default 1280x900), then calls xvfb_start and mervane_start ARGS.
# MERVANE_TEST_TIME_FACTOR (a whole number, set by CTest from the build; scripts/test-sanitized
# raises it) makes every time-out and every pause that many times longer.
set -euo pipefail

time_factor=${MERVANE_TEST_TIME_FACTOR:-1}
[[ "$time_factor" =~ ^[1-9][0-9]*$ ]] || { echo "smoke: MERVANE_TEST_TIME_FACTOR is not a whole number: $time_factor"; exit 1; }
wait_seconds=$((${MERVANE_SMOKE_TIMEOUT:-90} * time_factor))
for tool in Xvfb openbox xdotool wmctrl import convert; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
app=""
window=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "smoke: FAILED: $*"
  if [[ -n "${DISPLAY:-}" ]]; then import -display "$DISPLAY" -window root "$work/failure.png" 2>/dev/null &&
    echo "smoke: screen saved as ${MERVANE_SMOKE_SHOT:-$work/failure.png}" &&
    { [[ -z "${MERVANE_SMOKE_SHOT:-}" ]] || cp "$work/failure.png" "$MERVANE_SMOKE_SHOT"; }; fi
  # The scenario's folder goes with it: the screen and the program's output are kept where the
  # suite's runner asks for them.
  if [[ -n "${MERVANE_SMOKE_FAILURES:-}" ]] && mkdir -p "$MERVANE_SMOKE_FAILURES"; then
    local kept="$MERVANE_SMOKE_FAILURES/$(basename "$0" .sh)-$$"
    [[ -f "$work/failure.png" ]] && cp "$work/failure.png" "$kept.png" && echo "smoke: screen kept as $kept.png"
    [[ -f "$work/mervane.log" ]] && cp "$work/mervane.log" "$kept.log"
  fi
  [[ -f "$work/mervane.log" ]] && { echo "--- mervane output"; tail -n 40 "$work/mervane.log"; }
  # A sanitizer's report (scripts/test-sanitized) is longer than that tail: it is shown whole.
  if [[ -f "$work/mervane.log" ]] && grep -qE '^==[0-9]+==ERROR|runtime error:' "$work/mervane.log"; then
    echo "--- sanitizer report"
    sed -nE '/^==[0-9]+==ERROR|runtime error:/,$p' "$work/mervane.log" | head -n 400
  fi
  [[ -s "$work/openbox.log" ]] && { echo "--- window manager output"; tail -n 20 "$work/openbox.log"; }
  exit 1
}

# Polls a command until it succeeds or the time-out passes.
wait_for() {
  local what=$1; shift
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.2
  done
}

# Gives the program SECONDS (on an unloaded machine) to react before the next step.
pause() {
  sleep "$(awk -v seconds="$1" -v factor="$time_factor" 'BEGIN { print seconds * factor }')"
}

# A private X server and window manager.
xvfb_start() {
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 "${screen_size:-1280x900}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  local display_number=""
  read -r -t $((30 * time_factor)) display_number <&"$display_fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display_number"
  # A window manager that ended or hangs before answering is started again (a loaded machine has
  # shown one that never answered), and its own words are kept for the failure report.
  local wm_patience=$((20 * time_factor))
  wm_pid=""
  wm_starts=0
  wm_ready() {
    wmctrl -m >/dev/null 2>&1 && return 0
    if [[ -n "$wm_pid" ]] && kill -0 "$wm_pid" 2>/dev/null && ((SECONDS - wm_started > wm_patience)); then
      echo "smoke: the window manager did not answer in $wm_patience s; starting it again" >>"$work/openbox.log"
      kill "$wm_pid" 2>/dev/null || true
      wait "$wm_pid" 2>/dev/null || true
    fi
    if [[ -z "$wm_pid" ]] || ! kill -0 "$wm_pid" 2>/dev/null; then
      ((wm_starts < 4)) || fail "the window manager did not start: $(tail -n 20 "$work/openbox.log")"
      wm_starts=$((wm_starts + 1))
      wm_started=$SECONDS
      openbox >>"$work/openbox.log" 2>&1 &
      wm_pid=$!
      pids+=("$wm_pid")
    fi
    return 1
  }
  wait_for "the window manager" wm_ready
}

# The viewer runs from a private copy with its language files, as a first start would: no settings
# file yet. Home, configuration and runtime folders are private too, so no other instance (another
# test, a developer's own run) is seen or handed the file. The scene graph is the one the program
# chooses for the display (no QT_QUICK_BACKEND).
mervane_prepare() {
  mkdir -p "$work/app/Config" "$work/runtime" "$work/config" "$work/home"
  chmod 700 "$work/runtime"
  cp "$mervane" "$work/app/mervane"
  # The modules it opens when a picture needs their libraries sit beside it, where it looks for them.
  find "$(dirname "$mervane")" -maxdepth 1 -name 'mervane-*.so' -exec cp {} "$work/app/" \;
  if [[ -d "$(dirname "$mervane")/Config/Languages" ]]; then
    cp -r "$(dirname "$mervane")/Config/Languages" "$work/app/Config/"
  fi
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
  export XDG_DATA_HOME="$work/home/.local/share"
  export MERVANE_CONFIG_ROOT="$work/config"
}

# Starts the viewer with ARGS and waits for its main window (sets `app` and `window`).
mervane_start() {
  [[ -x "$work/app/mervane" ]] || mervane_prepare
  env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" "$@" >>"$work/mervane.log" 2>&1 &
  app=$!
  pids+=("$app")
  window=""
  wait_for "the main window" find_window
}

find_window() {
  kill -0 "$app" 2>/dev/null || fail "mervane ended early"
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1)
  [[ -n "$window" ]]
}

title_has() { [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == *"$1"* ]]; }

# Sets X, Y, WIDTH, HEIGHT to the window's geometry.
window_geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }

# Opens the bottom bar's tools card and clicks its last entry (the stitcher). The tools button sits
# 174 right of the window's middle; its card opens above the bar, its triangle (306 from the card's
# left) over the button, the card 261 high and the triangle 29 below it. The last entry of the right
# column is 169 x 46 at 182, 206 inside the card's frame of 1.
click_tools_entry_last() {
  wait_for "the window to keep its place and size" window_settled
  local X Y WIDTH HEIGHT
  window_geometry
  local card_x=$((X + WIDTH / 2 + 175 - 306)) card_y=$((Y + HEIGHT - 26 - 289))
  click_tools_card_at $((card_x + 1 + 182 + 84)) $((card_y + 1 + 206 + 23))
}
# Opens the bottom bar's tools card and clicks the point X Y of it once the card is drawn there
# (the card is made when it is first asked for, which takes its time on a loaded machine). Call it
# once the window keeps its place and size (window_settled).
click_tools_card_at() {
  local entry_x=$1 entry_y=$2 X Y WIDTH HEIGHT before
  window_geometry
  # The spot as the window draws it once it has settled: a window still painting its picture
  # changes the spot by itself, which would pass for the card.
  wait_for "the window to settle" pixel_settled "$entry_x" "$entry_y"
  before=$(pixel_at "$entry_x" "$entry_y")
  local button_x=$((X + WIDTH / 2 + 174)) button_y=$((Y + HEIGHT - 14))
  xdotool mousemove "$button_x" "$button_y" click 1
  # A click that came while the window was not yet taking input is given again, long after a card
  # being made would have been drawn.
  local again=$((SECONDS + 15 * time_factor))
  card_drawn() {
    [[ "$(pixel_at "$entry_x" "$entry_y")" != "$before" ]] && return 0
    if ((SECONDS >= again)); then
      xdotool mousemove "$button_x" "$button_y" click 1
      again=$((SECONDS + 15 * time_factor))
    fi
    return 1
  }
  wait_for "the tools card" card_drawn
  # Its fade-in ends: the spot keeps its colour.
  wait_for "the tools card's fade-in to end" pixel_settled "$entry_x" "$entry_y"
  xdotool mousemove "$entry_x" "$entry_y"
  pause 0.3
  xdotool click 1
}

# True when the main window keeps its place and size for a moment.
window_settled() {
  local X Y WIDTH HEIGHT first
  window_geometry
  first="$X $Y $WIDTH $HEIGHT"
  pause 0.3
  window_geometry
  [[ "$X $Y $WIDTH $HEIGHT" == "$first" ]]
}

# True when the screen pixel at X Y keeps one colour for a moment.
pixel_settled() {
  local first
  first=$(pixel_at "$1" "$2")
  pause 0.3
  [[ -n "$first" && "$(pixel_at "$1" "$2")" == "$first" ]]
}

# Prints the colour #RRGGBB of the screen pixel at X Y.
pixel_at() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# True when colour $2 (#RRGGBB) is within 24 per channel of colour $1.
colour_near() {
  local want=$1 got=$2 i
  [[ -n "$got" ]] || return 1
  for i in 1 3 5; do
    local a=$((16#${want:i:2})) b=$((16#${got:i:2}))
    ((a - b <= 24 && b - a <= 24)) || return 1
  done
}

# True when the pixel at the middle of the window is near the colour #RRGGBB.
centre_is() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near "$1" "$(pixel_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))"
}

press() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$@"
}

# Closes through the window manager's close request, as Alt+F4 or a frame's close button would, and
# checks that the program ends with success.
mervane_close() {
  wmctrl -i -c "$window"
  local deadline=$((SECONDS + wait_seconds))
  while kill -0 "$app" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "mervane did not end after the close request"
    sleep 0.2
  done
  local status=0
  wait "$app" || status=$?
  [[ $status -eq 0 ]] || fail "mervane ended with exit code $status"
}

# The views were built without a QML error or a refused connection along the way, and the program
# ended without a warning of the QML engine (a view left half-made, a console warning of a view).
check_log_clean() {
  if grep -E '^(qrc:|file:|qml:|QQml)|There are still .* items|QObject::connect' "$work/mervane.log"; then
    fail "the program reported the errors above"
  fi
}

# The box of the screen pixels near a colour #RRGGBB (within the fuzz, 4% when not given), within a
# region WxH+X+Y of the screen when one is given: "w h x y", the place relative to the region.
box_of() {
  local colour=$1 region=${2:-} fuzz=${3:-4%}
  import -window root "$work/screen.png"
  if [[ -n "$region" ]]; then convert "$work/screen.png" -crop "$region" +repage "$work/region.png"
  else cp "$work/screen.png" "$work/region.png"; fi
  convert "$work/region.png" -fuzz "$fuzz" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}

# The annotation editor, drawn within the region $1 (WxH+0+0, left of its style column): sets fw fh fx
# fy to its dark frame and pw ph px py to the picture inside it (near the colour $2, within the fuzz
# $3); true once both are there.
annotation_editor_drawn() {
  read -r fw fh fx fy <<<"$(box_of '#11151b' "$1" 1%)"
  ((${fw:-0} > 200 && ${fh:-0} > 200)) || return 1
  # The picture inside the frame only: while the editor opens, the viewer's photo shows around it.
  read -r pw ph px py <<<"$(box_of "$2" "${fw}x${fh}+${fx}+${fy}" "${3:-4%}")"
  px=$((fx + ${px:-0})) py=$((fy + ${py:-0}))
  ((${pw:-0} > 100 && ${pw:-0} < fw && ${ph:-0} > 100 && ${ph:-0} < fh))
}

# A window of the program other than $main_window (a tool window), in $tool; the caller sets
# $main_window once the main window is known.
main_window=""
tool=""
find_tool() {
  local id
  tool=""
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [[ "$id" != "$main_window" ]] && { tool=$id; return 0; }
  done
  return 1
}
tool_gone() { ! find_tool; }
