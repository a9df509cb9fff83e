#!/usr/bin/env bash
# File operations on a real screen: Ctrl+C puts the shown picture on the clipboard where another
# program reads it as PNG, Delete moves the shown file to the desktop's trash and the next one shows,
# Ctrl+F finds a file by name, and the recent files are in the history file after closing.
#   xvfb-fileops.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v xclip >/dev/null || { echo "smoke: xclip is missing (scripts/install-deps.sh installs it)"; exit 1; }

mervane_prepare
mkdir -p "$work/pictures" "$XDG_DATA_HOME"
convert -size 400x300 xc:'#c03020' "$work/pictures/a.png"
convert -size 300x200 xc:'#2030c0' "$work/pictures/b.png"
convert -size 300x200 xc:'#20c030' "$work/pictures/zebra.png"

# Preview mode off: it refuses the file commands' keys.
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the title of the first picture" title_has "a.png"
xdotool mousemove 0 0

# Another program reads the copied picture.
clipboard_size() { xclip -o -selection clipboard -t image/png 2>/dev/null | identify -format '%wx%h' - 2>/dev/null; }
clipboard_is_picture() { [[ "$(clipboard_size)" == "400x300" ]]; }
press ctrl+c
wait_for "the picture on the clipboard" clipboard_is_picture

# Delete: into the trash, and the next picture shows.
in_trash() { [[ -f "$XDG_DATA_HOME/Trash/files/a.png" && -f "$XDG_DATA_HOME/Trash/info/a.png.trashinfo" && ! -e "$work/pictures/a.png" ]]; }
press Delete
wait_for "the file in the trash" in_trash
wait_for "the next picture" title_has "b.png"

# Ctrl+F, a part of a name, Down to the result and Enter opens it.
press ctrl+f
pause 0.5
xdotool type --delay 50 "zeb"
pause 0.5
press Down Return
wait_for "the searched picture" title_has "zebra.png"

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
mervane_close
history_lists() { grep -q "zebra.png" "$MERVANE_CONFIG_ROOT/FileHistory.json" 2>/dev/null; }
wait_for "the recent files in the history file" history_lists
check_log_clean
echo "smoke: passed"
