#!/usr/bin/env bash
# Runs the real viewer on a real X server (Xvfb with a window manager) and the default scene-graph
# backend: opens a folder of generated images, checks the window title and a pixel of the image,
# presses Right, checks again, closes through the window manager's close request and checks that the
# settings were saved.
#   mervane-xvfb-smoke.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
# Fixtures: three images of distinct colours, named in their sort order.
mkdir -p "$work/pictures"
convert -size 320x240 xc:'#d02020' "$work/pictures/a-red.png"
convert -size 320x240 xc:'#20b040' "$work/pictures/b-green.png"
convert -size 320x240 xc:'#2040d0' "$work/pictures/c-blue.png"

xvfb_start
mervane_start "$work/pictures/a-red.png"

wait_for "the title of the first image" title_has "a-red.png"
wait_for "the first image on screen" centre_is '#d02020'
title_has " - Mervane" || fail "the title lacks the program's name: $(xdotool getwindowname "$window")"

press Right
wait_for "the title of the second image" title_has "b-green.png"
wait_for "the second image on screen" centre_is '#20b040'

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

mervane_close

# The settings go to the per-user folder: the Config folder beside the executable holds only the
# language files, and a folder that is merely writable is no portable install.
settings="$work/config/UserSettings.json"
[[ -f "$settings" ]] || fail "no settings file was written"
stray=$(find "$work/app/Config" -maxdepth 1 -type f)
[[ -z "$stray" ]] || fail "configuration was written beside the executable: $stray"
grep -q '"LastFile": ".*b-green.png"' "$settings" || fail "the settings do not name the last file: $(grep LastFile "$settings")"

check_log_clean
echo "smoke: passed"
