#!/usr/bin/env bash
# The effects window on a real screen: F6 opens it beside the main window; a press on a slider's
# track adjusts the picture the main window shows (a preview on the display copy of a picture larger
# than the screen); Save as from the view's save button writes the adjusted picture at full
# resolution through the program's save dialog, and the original stays byte for byte. Save with
# nothing adjusted writes nothing. With the effects window partly past the screen's right edge, the
# save dialog has a window of its own, wholly on the screen, and the effects window keeps its size.
#   xvfb-effects.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
# Larger than the screen, so that the view shows its display copy: a ramp from rust to blue.
convert -size 2400x1600 gradient:'#a04020'-'#2060c0' "$work/pictures/photo.png"
original_sum=$(sha256sum <"$work/pictures/photo.png")
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
# The preview and the save dialog say what they did in the program's diagnostics.
export QT_LOGGING_RULES="mervane.effects.debug=true;mervane.save.info=true"

xvfb_start
mervane_start "$work/pictures/photo.png"
wait_for "the title of the picture" title_has "photo.png"
main_window=$window

press F6
effects_window=""
find_effects() {
  effects_window=$(xdotool search --onlyvisible --name "^Effects - Mervane$" 2>/dev/null | head -n 1)
  [[ -n "$effects_window" ]]
}
wait_for "the effects window" find_effects
window=$effects_window
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
pause 1
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-opened.png"

# Places in the window (its title bar included), as the view lays them out at its fixed size.
X=0 Y=0 WIDTH=0 HEIGHT=0
window_geometry
at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# Nothing adjusted yet: Save (the split button's main part) is disabled and writes nothing.
at 370 709
pause 1
grep -q "save dialog:\|save question:" "$work/mervane.log" && fail "Save with nothing adjusted asked to save"
[[ "$(sha256sum <"$work/pictures/photo.png")" == "$original_sum" ]] || fail "Save with nothing adjusted rewrote the photo"

# Partly past the screen's right edge (the window system keeps the move).
xdotool windowmove "$window" $((1280 - 500)) 60
moved() { local X Y WIDTH HEIGHT; window_geometry; ((X == 780 && Y == 60)); }
wait_for "the effects window at the screen's edge" moved
window_geometry
size_before="${WIDTH}x${HEIGHT}"

# A press on the hue slider's track, three quarters along, turns the hue; the preview follows.
at 300 163
previewed() { grep -q "preview of [0-9]*x[0-9]* published" "$work/mervane.log"; }
wait_for "the adjusted preview" previewed
preview_size=$(grep -o "preview of [0-9]*x[0-9]*" "$work/mervane.log" | tail -n 1 | grep -o '[0-9]*x[0-9]*')
[[ "$preview_size" != "2400x1600" ]] || fail "the preview ran on the full picture"

# Save as from the save button's drop-down: the program's dialog in the effects window.
at 468 709
pause 0.5
at 345 732
dialog_opened() { grep -q "save dialog:" "$work/mervane.log"; }
wait_for "the save dialog" dialog_opened
dialog_window=""
find_dialog_window() {
  dialog_window=$(xdotool search --onlyvisible --name "^Save as" 2>/dev/null | head -n 1)
  [[ -n "$dialog_window" ]]
}
wait_for "the save dialog's own window" find_dialog_window
pause 0.5
eval "$(xdotool getwindowgeometry --shell "$dialog_window" | sed 's/^/DIALOG_/')"
((DIALOG_X >= 0 && DIALOG_Y >= 0 && DIALOG_X + DIALOG_WIDTH <= 1280 && DIALOG_Y + DIALOG_HEIGHT <= 900)) \
  || fail "the save dialog is not wholly on the screen: ${DIALOG_WIDTH}x${DIALOG_HEIGHT}+${DIALOG_X}+${DIALOG_Y}"
window_geometry
[[ "${WIDTH}x${HEIGHT}" == "$size_before" ]] || fail "the effects window changed size: $size_before to ${WIDTH}x${HEIGHT}"
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "${MERVANE_SMOKE_SHOT%.png}-save-as.png"
xdotool windowactivate --sync "$dialog_window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "adjusted.png"
xdotool key --clearmodifiers Return
written() { [[ "$(identify -format '%wx%h' "$work/pictures/adjusted.png" 2>/dev/null)" == "2400x1600" ]]; }
wait_for "the adjusted picture at full size" written

# The saved picture is the adjusted one: the hue turned, its top left corner is no longer rust.
corner=$(convert "$work/pictures/adjusted.png" -crop 1x1+0+0 -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1)
colour_near "#a04020" "$corner" && fail "the saved picture is the original, not the adjusted one ($corner)"
[[ -n "$corner" ]] || fail "the saved picture could not be read"
[[ "$(sha256sum <"$work/pictures/photo.png")" == "$original_sum" ]] || fail "the original was changed"
ls -a "$work/pictures" | grep -q -- '\.saving\|mervane-' && fail "a temporary file was left: $(ls -a "$work/pictures")"

window=$main_window
mervane_close
check_log_clean
echo "smoke: passed"
