#!/usr/bin/env bash
# The file a command acts on is the one the user sees. F2 renames the shown file under the name the
# box shows, also after an earlier rename (when an unrelated file has taken the old name); with the
# full gallery open, Delete and Duplicate act on the highlighted tile, not on the picture behind it.
#   xvfb-acted-file.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures" "$work/gallery" "$XDG_DATA_HOME"
convert -size 400x300 xc:'#c03020' "$work/pictures/a.png"
convert -size 400x300 xc:'#2030c0' "$work/pictures/b.png"
colours=(d02020 20b040 2040d0 d0c020 20c0c0)
for i in "${!colours[@]}"; do
  convert -size 480x320 "xc:#${colours[$i]}" "$work/gallery/$(printf %02d "$i").png"
done
# Preview mode off: it refuses the file commands' keys.
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

# Types a new name into the rename box (the whole text replaced) and confirms it.
rename_to() {
  press F2
  pause 0.5
  press ctrl+a
  xdotool type --delay 40 "$1"
  press Return
}

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the title of the first picture" title_has "a.png"
xdotool mousemove 0 0

rename_to "first.png"
renamed_once() { [[ -f "$work/pictures/first.png" && ! -e "$work/pictures/a.png" ]]; }
wait_for "a.png renamed to first.png" renamed_once
wait_for "the title naming the renamed file" title_has "first.png"

# An unrelated file takes the old name; the next rename is still of the picture on show.
convert -size 200x100 xc:'#20c030' "$work/pictures/a.png"
pause 1
rename_to "second.png"
renamed_twice() { [[ -f "$work/pictures/second.png" && ! -e "$work/pictures/first.png" && -f "$work/pictures/a.png" ]]; }
wait_for "first.png renamed to second.png, the other a.png left alone" renamed_twice
wait_for "the title naming the file renamed again" title_has "second.png"
[[ "$(identify -format '%wx%h' "$work/pictures/a.png")" == "200x100" ]] || fail "the unrelated a.png was changed"
mervane_close

# The full gallery: its highlighted tile is the file the commands act on.
mervane_start "$work/gallery/01.png"
wait_for "the title of the gallery's picture" title_has "01.png"
wait_for "the picture on screen" centre_is '#20b040'
xdotool mousemove 0 0
press g
pause 1.5
press Right
pause 0.5
press alt+d
duplicated() { [[ $(find "$work/gallery" -maxdepth 1 -name '02*.png' | wc -l) -eq 2 ]]; }
wait_for "the highlighted 02.png duplicated" duplicated
[[ $(find "$work/gallery" -maxdepth 1 -name '01*.png' | wc -l) -eq 1 ]] || fail "the picture behind the gallery was duplicated"
press Delete
highlighted_in_trash() {
  [[ -f "$XDG_DATA_HOME/Trash/files/02.png" && ! -e "$work/gallery/02.png" && -f "$work/gallery/01.png" ]]
}
wait_for "the highlighted 02.png in the trash, 01.png kept" highlighted_in_trash

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close
check_log_clean
echo "smoke: passed"
