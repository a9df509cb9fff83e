#!/usr/bin/env bash
# The thumbnail gallery on a real X server: with preview mode off and the bottom gallery on, the strip
# under the picture shows the folder's thumbnails; G opens the full gallery over the window, Right
# moves its highlight and Enter opens the highlighted picture and closes the full gallery.
#   xvfb-gallery.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
colours=(d02020 20b040 2040d0 d0c020 20c0c0 c020c0 f08020 8040f0)
for i in "${!colours[@]}"; do
  convert -size 480x320 "xc:#${colours[$i]}" "$work/pictures/$(printf %02d "$i").png"
done
# A settings file with preview mode off and the bottom gallery on (the rest takes its defaults).
cat >"$MERVANE_CONFIG_ROOT/UserSettings.json" <<'JSON'
{ "UIProperties": { "PreviewMode": false }, "Gallery": { "IsBottomGalleryShown": true } }
JSON

# True when at least a few pixels of the window's part (X Y WIDTH HEIGHT, window coordinates) are
# near the colour RRGGBB.
region_has() {
  local colour=$1 rx=$2 ry=$3 rw=$4 rh=$5 X Y WIDTH HEIGHT
  window_geometry
  local share
  share=$(import -window root -crop "${rw}x${rh}+$((X + rx))+$((Y + ry))" -depth 8 png:- 2>/dev/null |
    convert - -fuzz 6% -fill white -opaque "#$colour" -fill black +opaque white -format '%[fx:mean]' info: 2>/dev/null)
  awk -v s="${share:-0}" 'BEGIN { exit !(s > 0.002) }'
}
# The strip: the band above the bottom bar.
strip_has() {
  local X Y WIDTH HEIGHT
  window_geometry
  region_has "$1" 0 $((HEIGHT - 110)) "$WIDTH" 84
}
# A band across the middle of the window, where the picture is alone until the full gallery opens.
middle_has() {
  local X Y WIDTH HEIGHT
  window_geometry
  region_has "$1" 0 $((HEIGHT / 2 - 10)) "$WIDTH" 20
}

xvfb_start
mervane_start "$work/pictures/02.png"
wait_for "the title of the picture" title_has "02.png"
wait_for "the picture on screen" centre_is '#2040d0'
wait_for "the strip's thumbnail of 00.png" strip_has d02020
wait_for "the strip's thumbnail of 04.png" strip_has 20c0c0

middle_has 20b040 && fail "the middle of the window shows more than the picture"
press g
wait_for "the full gallery's tile of 01.png beside the picture's" middle_has 20b040

press Right
press Return
wait_for "the highlighted picture opened" title_has "03.png"
wait_for "the opened picture on screen" centre_is '#d0c020'
wait_for "the strip again under the picture" strip_has c020c0

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close
check_log_clean
echo "smoke: passed"
