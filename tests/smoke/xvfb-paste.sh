#!/usr/bin/env bash
# Paste of files copied or cut in a file manager, on a real screen: with the clipboard offering GNOME's
# list of copied files alone ("x-special/gnome-copied-files", as GNOME's and MATE's file managers
# offer it first), Ctrl+V opens the file, its percent-encoded name decoded; a cut file opens the same
# and stays where it is.
#   xvfb-paste.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v xclip >/dev/null || { echo "smoke: xclip is missing (scripts/install-deps.sh installs it)"; exit 1; }
command -v python3 >/dev/null || { echo "smoke: python3 is missing (scripts/install-deps.sh installs it)"; exit 1; }

mervane_prepare
mkdir -p "$work/pictures" "$work/elsewhere"
convert -size 400x300 xc:'#c03020' "$work/pictures/a.png"
copied="$work/elsewhere/b c#ü.png"
convert -size 400x300 xc:'#2030c0' "$copied"
cut="$work/elsewhere/cut.png"
convert -size 400x300 xc:'#20c030' "$cut"
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

link_of() { python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$1"; }
# The clipboard holds that list alone, served by xclip until another owner takes it.
offer_list() {
  list=$(printf '%s\n%s' "$1" "$(link_of "$2")")
  printf '%s' "$list" | xclip -quiet -selection clipboard -t x-special/gnome-copied-files -i >/dev/null 2>&1 &
  pids+=($!)
  offered() { [[ "$(xclip -o -selection clipboard -t x-special/gnome-copied-files 2>/dev/null)" == "$list" ]]; }
  wait_for "the list on the clipboard" offered
  ! xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qE '^(text/uri-list|UTF8_STRING|text/plain)$' ||
    fail "the clipboard offers more than the list"
}

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the first picture" title_has "a.png"
xdotool mousemove 0 0

offer_list copy "$copied"
press ctrl+v
wait_for "the copied file" title_has "b c#ü.png"
wait_for "its picture" centre_is '#2030c0'

offer_list cut "$cut"
press ctrl+v
wait_for "the cut file" title_has "cut.png"
wait_for "its picture" centre_is '#20c030'
[[ -f "$cut" ]] || fail "the cut file was moved"

mervane_close
check_log_clean
echo "smoke: passed"
