#!/usr/bin/env bash
# Scroll mode in an auto-fitted window on a real X server: the first picture, a tall JPEG, shows at
# start (the view had no size yet when the picture was first laid out, which left it blank).
#   xvfb-scroll-mode.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

screen_size=1920x1080
mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x3000 'xc:#2060d0' "$work/pictures/tall.jpg"
printf '{ "UIProperties": { "PreviewMode": false }, "Zoom": { "ScrollEnabled": true } }\n' \
  >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$work/pictures/tall.jpg"
wait_for "the title of the picture" title_has "tall.jpg"
wait_for "the picture on screen" centre_is "#2060D0"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"

mervane_close
check_log_clean
echo "smoke: passed"
