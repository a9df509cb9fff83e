#!/usr/bin/env bash
# The signals a desktop's logout, a closing terminal and Ctrl+C end a program with: SIGTERM, SIGHUP and
# SIGINT close the viewer as its close button does. With an archive open, its extraction folder (with
# its lock and marker) goes, the settings are written with the archive as the last file, and the
# program ends with success. A signal the viewer was started with ignored (nohup) stays ignored.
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

check_log_clean
echo "smoke: passed"
