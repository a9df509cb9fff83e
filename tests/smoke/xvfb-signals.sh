#!/usr/bin/env bash
# The signals a desktop's logout, a closing terminal and Ctrl+C end a program with: SIGTERM, SIGHUP and
# SIGINT close the viewer as its close button does. With an archive open, its extraction folder (with
# its lock and marker) goes, the settings are written with the archive as the last file, and the
# program ends with success. A signal the viewer was started with ignored (nohup) stays ignored.
# Nothing is asked, as nobody may be there to answer: marks the annotation editor has not saved go
# (the settings keep the window's own size, not the editor's), an open stitcher or a running batch
# (which leaves no half-written file) do not hold the close up. A signal before the window is on
# screen keeps the place, size and last file the settings hold. No run writes to its output.
#   xvfb-signals.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v python3 >/dev/null || { echo "smoke: python3 is missing (scripts/install-deps.sh installs it)"; exit 1; }

mervane_prepare
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$work/pictures"
convert -size 300x200 xc:'#c03020' "$work/pictures/a.png"
convert -size 300x200 xc:'#2030c0' "$work/pictures/b.png"
python3 - "$work/comic.zip" "$work/pictures/a.png" "$work/pictures/b.png" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.write(sys.argv[2], "page-1.png")
    archive.write(sys.argv[3], "page-2.png")
EOF
settings="$work/config/UserSettings.json"

# Everything of the program's own in the temporary folder: extraction folders, locks, markers.
leftovers() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'mervane-*' | sort; }
no_leftovers() { [[ -z "$(leftovers)" ]]; }
last_file() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["StartUp"]["LastFile"])' "$settings" 2>/dev/null
}

# Started as from a desktop or an interactive shell, with the signal dispositions given (a shell
# without job control starts its background jobs with SIGINT ignored).
start_with() {
  env "$@" -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" "$work/comic.zip" >>"$work/mervane.log" 2>&1 &
  app=$!
  pids+=("$app")
  window=""
  wait_for "the main window" find_window
  wait_for "the first page of the archive" title_has "page-1.png"
  [[ -n "$(leftovers)" ]] || fail "no extraction folder in $TMPDIR"
}

ended() { ! kill -0 "$app" 2>/dev/null; }

xvfb_start

for signal in TERM HUP INT; do
  printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$settings"
  start_with --default-signal=INT
  kill "-$signal" "$app"
  wait_for "mervane to end after SIG$signal" ended
  status=0
  wait "$app" || status=$?
  [[ $status -eq 0 ]] || fail "SIG$signal: mervane ended with exit code $status"
  no_leftovers || fail "SIG$signal: the run's temporary files stayed: $(leftovers)"
  [[ "$(last_file)" == "$work/comic.zip" ]] || fail "SIG$signal: the settings were not written: $(cat "$settings")"
done

# Started with SIGHUP ignored, as nohup starts it: a hang-up leaves it running; a close still cleans up.
start_with --default-signal=INT --ignore-signal=HUP
kill -HUP "$app"
# The next page comes after the hang-up was delivered: the viewer is still there to show it.
press Right
wait_for "the second page after the ignored SIGHUP" title_has "page-2.png"
kill -0 "$app" 2>/dev/null || fail "SIGHUP ended a viewer started with it ignored"
mervane_close
no_leftovers || fail "the run's temporary files stayed after the close: $(leftovers)"

# The questions a close can raise are not asked at a signal. A photo in a window sized by hand.
convert -size 640x480 xc:'#2080c0' "$work/pictures/photo.png"
mkdir -p "$work/batch"
for i in $(seq -w 1 30); do convert -size 3000x2000 gradient:'#ff0000-#0000ff' -quality 92 "$work/batch/p$i.jpg"; done
placed='{ "UIProperties": { "PreviewMode": false, "UserLanguage": "en" },
  "WindowProperties": { "AutoFit": false, "Left": 300, "Top": 200, "Width": 600, "Height": 450 } }'
stored() {
  python3 -c 'import json, sys; w = json.load(open(sys.argv[1]))["WindowProperties"]; print(w["Left"], w["Top"], w["Width"], w["Height"])' \
    "$settings" 2>/dev/null
}
geometry_is() { local X Y WIDTH HEIGHT; window_geometry; [[ "$X $Y $WIDTH $HEIGHT" == "$1" ]]; }
larger_than() { local X Y WIDTH HEIGHT; window_geometry; ((WIDTH > $1 && HEIGHT > $2)); }
terminated() {
  kill -TERM "$app"
  wait_for "mervane to end after SIGTERM $1" ended
  local status=0
  wait "$app" || status=$?
  [[ $status -eq 0 ]] || fail "SIGTERM $1: mervane ended with exit code $status"
}
start_on() {
  printf '%s\n' "$placed" >"$settings"
  mervane_start "$1"
  wait_for "the window where the settings put it" geometry_is "300 200 600 450"
  wait_for "the picture on show" title_has "$(basename "$1")"
}

# The annotation editor with a mark not saved: the program ends, keeping the window's own size.
start_on "$work/pictures/photo.png"
xdotool mousemove 600 425 click 3
pause 1
press Down Down Down Down Return
wait_for "the window larger for the annotation editor" larger_than 600 450
pause 1
xdotool mousemove 560 400 mousedown 1
for i in 1 2 3 4 5 6 7 8; do xdotool mousemove $((560 + i * 10)) $((400 + i * 5)); sleep 0.05; done
xdotool mouseup 1
pause 0.5
terminated "with marks not saved"
[[ "$(stored)" == "300 200 600 450" ]] || fail "the settings took the editor's room: $(stored)"
[[ "$(last_file)" == "$work/pictures/photo.png" ]] || fail "the last file is not the photo: $(last_file)"

# The stitcher open.
start_on "$work/pictures/photo.png"
click_tools_entry_last
wait_for "the window larger for the stitcher" larger_than 600 450
pause 1
terminated "with the stitcher open"

# A batch under way: every picture it wrote is whole, and no temporary file is left in its folder.
start_on "$work/batch/p01.jpg"
press F7
main_window=$window
wait_for "the batch window" find_tool
pause 1
tool_geometry() { eval "$(xdotool getwindowgeometry --shell "$tool")"; }
(
  tool_geometry
  xdotool mousemove $((X + WIDTH - 67)) $((Y + HEIGHT - 48)) click 1
)
outputs() { find "$work/batch/Batch resize" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }
running() { (($(outputs) > 0)); }
wait_for "the batch to write its first picture" running
terminated "with a batch running"
left=$(find "$work/batch/Batch resize" -name '.*' -type f)
[[ -z "$left" ]] || fail "the batch left temporary files: $left"
for output in "$work/batch/Batch resize"/*; do
  identify "$output" >/dev/null 2>&1 || fail "the batch left a broken picture: $output"
done

# A signal before the window is on screen: the settings keep the place, size and last file they
# hold (an auto-fitted start screen shows 452x510 once placed, never the window's first 1024x768).
printf '{ "UIProperties": { "PreviewMode": false }, "StartUp": { "LastFile": "%s" },
  "WindowProperties": { "AutoFit": true, "Left": 200, "Top": 100, "Width": 700, "Height": 500 } }\n' \
  "$work/pictures/a.png" >"$settings"
env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$work/app/mervane" >>"$work/mervane.log" 2>&1 &
app=$!
pids+=("$app")
# The moment the program takes SIGTERM as a close request.
catches_term() { (((16#$(awk '/^SigCgt/ { print $2 }' "/proc/$app/status" 2>/dev/null || echo 0)) & 0x4000)); }
wait_for "the program to take SIGTERM" catches_term
terminated "early in the start"
case "$(stored)" in
"200 100 700 500")
  echo "smoke: the signal came before the window was on screen"
  [[ "$(last_file)" == "$work/pictures/a.png" ]] || fail "the last file read was not kept: $(last_file)"
  ;;
*" 452 510") echo "smoke: the signal came once the window was on screen" ;;
*) fail "the settings took the place of a window not yet on screen: $(stored)" ;;
esac
python3 -c 'import json, sys; sys.exit(not isinstance(json.load(open(sys.argv[1]))["StartUp"]["LastFile"], str))' \
  "$settings" || fail "the last file was not written as a text: $(grep LastFile "$settings")"

check_log_clean
# Not a line of output from any run: no warning at a close or a signal.
[[ ! -s "$work/mervane.log" ]] || fail "the program wrote to its output: $(head -n 20 "$work/mervane.log")"
echo "smoke: passed"
