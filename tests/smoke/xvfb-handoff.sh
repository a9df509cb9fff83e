#!/usr/bin/env bash
# A second start of the session hands its argument to the window that serves the pipe and ends:
# a relative name (resolved in the second start's folder), a name with a line break in it, and a
# file named like one of Qt's options, and a file of another folder that holds no picture (it says so
# and Left reaches its folder's picture); then two starts a moment apart make one window.
#   xvfb-handoff.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures" "$work/elsewhere"
convert -size 320x240 xc:'#d02020' "$work/pictures/a-red.png"
convert -size 320x240 xc:'#20b040' "$work/pictures/b-green.png"
convert -size 320x240 xc:'#2040d0' "$work/elsewhere/b-green.png"
convert -size 320x240 xc:'#d0d020' "$work/pictures/line1
line2.png"
convert -size 320x240 xc:'#20d0d0' "png:$work/pictures/-reverse"
mkdir -p "$work/broken"
convert -size 320x240 xc:'#8020c0' "$work/broken/a-violet.png"
echo "not a picture" >"$work/broken/b-broken.png"
# A settings file that asks for one window.
printf '{"UIProperties": {"OpenInSameWindow": true}}' >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$work/pictures/a-red.png"
wait_for "the first image" title_has "a-red.png"

# Starts another instance from FOLDER with ARG and waits for it to end with exit code 0.
hand_off() {
  local folder=$1 arg=$2 sender status=0
  (cd "$folder" && exec env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" "$arg") >>"$work/mervane.log" 2>&1 &
  sender=$!
  local deadline=$((SECONDS + wait_seconds))
  while kill -0 "$sender" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the second start did not end after handing over $arg"
    sleep 0.2
  done
  wait "$sender" || status=$?
  [[ $status -eq 0 ]] || fail "the second start ended with exit code $status"
}

# The relative name is the second start's own file (blue), not the running window's green one.
hand_off "$work/elsewhere" "b-green.png"
wait_for "the handed-over relative name" title_has "b-green.png"
wait_for "the second start's own file" centre_is '#2040d0'
hand_off "$work/pictures" "line1
line2.png"
wait_for "the name with a line break" title_has "line2.png"
wait_for "the picture with the line break in its name" centre_is '#d0d020'
hand_off "$work/pictures" "-reverse"
wait_for "the file named like a Qt option" title_has "-reverse"
wait_for "the picture named like a Qt option" centre_is '#20d0d0'
hand_off "$work/broken" "b-broken.png"
wait_for "the unreadable-file title" title_has "Unable"
title_has "(0 x 0)" && fail "the title shows an empty size"
press Left
wait_for "the broken file's folder" title_has "a-violet.png"
wait_for "the folder's picture on screen" centre_is '#8020c0'
mervane_close

# Two starts a moment apart (a double click): one window opens, the other start hands over and ends.
env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" "$work/pictures/a-red.png" >>"$work/mervane.log" 2>&1 &
first=$!
pids+=("$first")
sleep 0.1
env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" "$work/pictures/b-green.png" >>"$work/mervane.log" 2>&1 &
second=$!
pids+=("$second")
one_left() { ! kill -0 "$first" 2>/dev/null || ! kill -0 "$second" 2>/dev/null; }
wait_for "one of the two starts to hand over and end" one_left
if kill -0 "$first" 2>/dev/null; then
  app=$first ended=$second handed=b-green.png
else
  app=$second ended=$first handed=a-red.png
fi
status=0
wait "$ended" || status=$?
[[ $status -eq 0 ]] || fail "the start that handed over ended with exit code $status"
window=""
wait_for "the one window" find_window
wait_for "the handed-over argument in the one window" title_has "$handed"
mervane_close

check_log_clean
echo "smoke handoff: passed"
