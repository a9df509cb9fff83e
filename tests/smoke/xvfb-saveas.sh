#!/usr/bin/env bash
# Save as on a real screen: Ctrl+Shift+S opens the program's save dialog (its button says Save, it
# starts in the shown file's folder with its name), a new name typed and Enter writes that file,
# and an existing file's name asks before replacing it: Cancel leaves that file byte for byte. In
# side-by-side display Ctrl+Shift+S opens the same save dialog, and O the program's open dialog in
# the shown picture's folder (not the working folder the program was started in).
#   xvfb-saveas.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 400x300 xc:'#c03020' "$work/pictures/shown.png"
convert -size 120x90 xc:'#2030c0' "$work/pictures/other.png"
other_sum=$(sha256sum <"$work/pictures/other.png")
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
# The dialog says what it shows in the program's save diagnostics.
export QT_LOGGING_RULES="mervane.save.info=true;mervane.files.dialog.info=true"

xvfb_start
mervane_start "$work/pictures/shown.png"
wait_for "the title of the picture" title_has "shown.png"
xdotool mousemove 0 0

log_has() { grep -qF -- "$1" "$work/mervane.log"; }
dialog_opened() { (( $(grep -c "save dialog:" "$work/mervane.log") >= $1 )); }

# A new name: written under that name, in the shown file's format.
press ctrl+shift+s
wait_for "the save dialog" dialog_opened 1
log_has "| button: Save | folder: $work/pictures | name: shown.png" || fail "the dialog did not say Save in the picture's folder: $(grep 'save dialog:' "$work/mervane.log")"
pause 0.5
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
press ctrl+a
xdotool type --delay 40 "copy.png"
press Return
copy_written() { [[ "$(identify -format '%wx%h' "$work/pictures/copy.png" 2>/dev/null)" == "400x300" ]]; }
wait_for "the new file" copy_written

# An existing name: the question, and Cancel leaves the file as it was.
press ctrl+shift+s
wait_for "the save dialog again" dialog_opened 2
pause 0.5
press ctrl+a
xdotool type --delay 40 "other.png"
press Return
wait_for "the replace question" log_has "save question: “other.png” already exists. Replace it?"
pause 0.5
press Escape
pause 0.5
press Escape
pause 1
[[ "$(sha256sum <"$work/pictures/other.png")" == "$other_sum" ]] || fail "other.png was changed"
ls "$work/pictures" | grep -q mervane- && fail "a temporary file was left: $(ls -a "$work/pictures")"
mervane_close

# Side by side, started from another folder.
printf '{ "UIProperties": { "PreviewMode": false }, "ImageScaling": { "ShowImageSideBySide": true } }\n' \
  >"$work/config/UserSettings.json"
: >"$work/mervane.log"
cd "$work/home"
mervane_start "$work/pictures/copy.png"
cd - >/dev/null
wait_for "the pair's title" title_has "other.png"
press ctrl+shift+s
wait_for "the save dialog side by side" dialog_opened 1
log_has "save dialog: Save as - Mervane | button: Save | folder: $work/pictures | name: copy.png" \
  || fail "side by side, Ctrl+Shift+S did not open the save dialog: $(grep 'save dialog:' "$work/mervane.log")"
log_has "open dialog:" && fail "side by side, Ctrl+Shift+S opened the open dialog"
pause 0.5
press Escape
wait_for "the save dialog to close" log_has "save dialog ended: (cancelled)"
press o
wait_for "the open dialog" log_has "open dialog:"
log_has "open dialog: Open file - Mervane | button: Open | folder: $work/pictures" \
  || fail "the open dialog did not start in the picture's folder: $(grep 'open dialog:' "$work/mervane.log")"
pause 0.5
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-open.png"
press Escape
wait_for "the open dialog to close" log_has "open dialog ended: (cancelled)"

mervane_close
check_log_clean
echo "smoke: passed"
