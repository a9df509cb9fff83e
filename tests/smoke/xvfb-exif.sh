#!/usr/bin/env bash
# Star ratings on a real screen: with preview mode off and keys bound to Set4Star and Set0Star, a key
# writes the rating into the shown photo's EXIF data, read back by another EXIF reader (exiftool),
# and the picture's pixels stay as they were.
#   xvfb-exif.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 gradient:'#c03020-#2030c0' -quality 90 "$work/pictures/photo.jpg"
pixels_before=$(identify -format '%#' "$work/pictures/photo.jpg")

# A settings file (preview mode off, so that ratings may be written) and the key bindings it reads.
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
printf '{ "D4": "Set4Star", "D0": "Set0Star", "Escape": "Close" }\n' >"$work/config/keybindings.json"

command -v exiftool >/dev/null || { echo "smoke: exiftool is missing (scripts/install-deps.sh installs it)"; exit 1; }
rating() { exiftool -s3 -EXIF:Rating "$work/pictures/photo.jpg" 2>/dev/null; }
rating_is() { [[ "$(rating)" == "$1" ]]; }

xvfb_start
mervane_start "$work/pictures/photo.jpg"
wait_for "the title of the photo" title_has "photo.jpg"

# The pointer rests in a corner: a tooltip shown under it holds back the main window's keys (the
# key filter counts it as an open pop-up).
xdotool mousemove 0 0
press 4
wait_for "the rating 4 in the file" rating_is 4
[[ "$(identify -format '%#' "$work/pictures/photo.jpg")" == "$pixels_before" ]] || fail "the picture's pixels changed"
press 0
wait_for "the rating 0 in the file" rating_is 0
title_has "photo.jpg" || fail "the photo is no longer shown: $(xdotool getwindowname "$window")"

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close
check_log_clean
echo "smoke: passed"
