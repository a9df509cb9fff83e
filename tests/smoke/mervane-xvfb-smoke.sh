#!/usr/bin/env bash
# Runs the real viewer on a real X server (Xvfb with a window manager) and the default scene-graph
# backend: opens a folder of generated images, checks the window title and a pixel of the image,
# presses Right, checks again, closes through the window manager's close request and checks that the
# settings were saved. Every check waits for its condition (generous time-outs, no fixed sleeps).
#   mervane-xvfb-smoke.sh PATH-TO-MERVANE
set -euo pipefail

mervane=${1:?path to the mervane executable}
wait_seconds=${MERVANE_SMOKE_TIMEOUT:-90}
for tool in Xvfb openbox xdotool wmctrl import convert; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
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
  [[ -f "$work/mervane.log" ]] && { echo "--- mervane output"; tail -n 40 "$work/mervane.log"; }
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

# Fixtures: three images of distinct colours, named in their sort order.
mkdir -p "$work/pictures" "$work/config" "$work/home"
convert -size 320x240 xc:'#d02020' "$work/pictures/a-red.png"
convert -size 320x240 xc:'#20b040' "$work/pictures/b-green.png"
convert -size 320x240 xc:'#2040d0' "$work/pictures/c-blue.png"

# A private X server and window manager.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
display_number=""
read -r -t 30 display_number <&"$display_fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_ready() { wmctrl -m >/dev/null 2>&1; }
wait_for "the window manager" wm_ready

# The viewer runs from a private copy with its language files, as a first start would: no settings
# file yet, and what it writes (the local configuration folder beside the executable) stays in the
# test's folder. Home, configuration and runtime folders are private too, so no other instance
# (another test, a developer's own run) is seen or handed the file. The scene graph is the one the
# program chooses for the display (no QT_QUICK_BACKEND).
mkdir -p "$work/app/Config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$mervane" "$work/app/mervane"
if [[ -d "$(dirname "$mervane")/Config/Languages" ]]; then
  cp -r "$(dirname "$mervane")/Config/Languages" "$work/app/Config/"
fi
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export MERVANE_CONFIG_ROOT="$work/config"
env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" "$work/pictures/a-red.png" >"$work/mervane.log" 2>&1 &
app=$!
pids+=("$app")

window=""
find_window() {
  kill -0 "$app" 2>/dev/null || fail "mervane ended early"
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1)
  [[ -n "$window" ]]
}
wait_for "the main window" find_window

title_has() { [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == *"$1"* ]]; }

# True when the pixel at the middle of the window is near the colour #RRGGBB.
centre_is() {
  local want=$1 x y w h
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$((X + WIDTH / 2)); y=$((Y + HEIGHT / 2))
  local got
  got=$(import -window root -crop "1x1+$x+$y" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)
  [[ -n "$got" ]] || return 1
  local i
  for i in 1 3 5; do
    local a=$((16#${want:i:2})) b=$((16#${got:i:2}))
    ((a - b <= 24 && b - a <= 24)) || return 1
  done
}

wait_for "the title of the first image" title_has "a-red.png"
wait_for "the first image on screen" centre_is '#d02020'
title_has " - Mervane" || fail "the title lacks the program's name: $(xdotool getwindowname "$window")"

xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Right
wait_for "the title of the second image" title_has "b-green.png"
wait_for "the second image on screen" centre_is '#20b040'

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

# Close through the window manager's close request, as Alt+F4 or the frame's close button would.
wmctrl -i -c "$window"
deadline=$((SECONDS + wait_seconds))
while kill -0 "$app" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "mervane did not end after the close request"
  sleep 0.2
done
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || fail "mervane ended with exit code $status"

# The settings go to the Config folder beside the executable (the configuration rules prefer it
# while it is writable), else to the per-user folder.
settings="$work/app/Config/UserSettings.json"
[[ -f "$settings" ]] || settings="$work/config/UserSettings.json"
[[ -f "$settings" ]] || fail "no settings file was written"
grep -q '"LastFile": ".*b-green.png"' "$settings" || fail "the settings do not name the last file: $(grep LastFile "$settings")"

# The views were built without a QML error or a refused connection along the way.
if grep -E '^(qrc:|file:)|QObject::connect' "$work/mervane.log"; then fail "the program reported the errors above"; fi
echo "smoke: passed"
