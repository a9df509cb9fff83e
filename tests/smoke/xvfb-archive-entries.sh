#!/usr/bin/env bash
# File commands on a picture of an opened archive, on a real screen: Delete, Shift+Delete, Ctrl+X and
# a rename in the title bar leave the archive, its extracted pictures and the list as they were, put
# nothing in the trash and nothing on the clipboard, and say why at the bottom of the window; the
# pictures still step on.
#   xvfb-archive-entries.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v python3 >/dev/null || { echo "smoke: python3 is missing (scripts/install-deps.sh installs it)"; exit 1; }
command -v xclip >/dev/null || { echo "smoke: xclip is missing (scripts/install-deps.sh installs it)"; exit 1; }

mervane_prepare
# A temporary folder of this scenario alone: the archive is extracted there.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$work/pictures" "$XDG_DATA_HOME"
convert -size 400x300 xc:'#c03020' "$work/pictures/a.png"
convert -size 400x300 xc:'#2030c0' "$work/pictures/b.png"
convert -size 400x300 xc:'#20c030' "$work/pictures/c.png"
archive="$work/album.zip"
python3 - "$archive" "$work/pictures" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as album:
    for name in ("a.png", "b.png", "c.png"):
        album.write(sys.argv[2] + "/" + name, name)
EOF
rm -rf "$work/pictures"
# Preview mode off: it refuses the file commands' keys. Deleting for good asks first (the default).
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

entries() { python3 -c 'import sys, zipfile; print(len(zipfile.ZipFile(sys.argv[1]).namelist()))' "$archive"; }
extracted() { find "$TMPDIR" -path "$TMPDIR/mervane-*/*" -type f -printf '%f\n' | sort | tr '\n' ' '; }
trash_empty() { [[ -z "$(ls -A "$XDG_DATA_HOME/Trash/files" 2>/dev/null)" && -z "$(find "$TMPDIR" -name '.Trash*')" ]]; }
clipboard_offers_files() {
  xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qE '^(text/uri-list|x-special/gnome-copied-files)$'
}
# The message overlay at the bottom of the window: light text on its dark plate, over the red picture.
message_shown() {
  local X Y WIDTH HEIGHT
  window_geometry
  import -window root -crop "$((WIDTH - 100))x80+$((X + 50))+$((Y + HEIGHT - 150))" +repage "$work/bottom.png"
  (($(convert "$work/bottom.png" -fuzz 20% -fill black +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h)]' info:) > 40))
}
# The picture near its top, away from the messages in the middle and at the bottom.
first_picture_shows() {
  local X Y WIDTH HEIGHT
  window_geometry
  colour_near '#c03020' "$(pixel_at $((X + WIDTH / 2)) $((Y + 110)))"
}
unchanged() {
  title_has "a.png 1/3" || fail "the list changed: $(xdotool getwindowname "$window")"
  [[ "$(entries)" == 3 ]] || fail "the archive changed: $(entries) entries"
  [[ "$(extracted)" == "a.png b.png c.png " ]] || fail "the extracted pictures changed: $(extracted)"
  trash_empty || fail "something went to the trash: $(ls -A "$XDG_DATA_HOME/Trash/files" 2>/dev/null)"
  first_picture_shows || fail "another picture shows"
}

xvfb_start
mervane_start "$archive"
wait_for "the first picture of the archive" title_has "a.png 1/3"
wait_for "the picture" centre_is '#c03020'
xdotool mousemove 0 0

press Delete
wait_for "the refusal of the delete" message_shown
pause 1
unchanged

# No question comes first: there is nothing to delete.
press shift+Delete
pause 1.5
unchanged

press ctrl+x
pause 1
! clipboard_offers_files || fail "the temporary copy was cut to the clipboard"
unchanged

# F2 opens the name for editing; Enter asks for the new name.
press F2
pause 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "renamed.png"
xdotool key Return
pause 1.5
unchanged

[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
press Right
wait_for "the next picture" title_has "b.png 2/3"
mervane_close
check_log_clean
echo "smoke: passed"
