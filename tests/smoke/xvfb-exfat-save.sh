#!/usr/bin/env bash
# Saves on a file system without hard links, as camera cards and USB sticks have: a real exFAT
# mount (exfat-fuse on a loop device). Save as to a new name writes that file, a save over an
# existing file replaces it once the user agreed, and nothing is left beside them. Needs root, a loop device and FUSE; where
# any is missing the scenario is skipped (exit 77) and says why.
#   xvfb-exfat-save.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}

skip() {
  echo "smoke: skipped: $*"
  exit 77
}
((EUID == 0)) || skip "mounting a file system needs root"
[[ -c /dev/fuse ]] || skip "no FUSE device (/dev/fuse)"
[[ -e /dev/loop-control ]] || skip "no loop devices"
for tool in losetup mkfs.exfat mount.exfat-fuse; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh --test installs exfat-fuse and exfatprogs)"
done

source "$(dirname "$0")/xvfb-lib.sh"

card="$work/card"
loop=""
unmount_card() {
  if mountpoint -q "$card" 2>/dev/null; then umount "$card" 2>/dev/null || umount -l "$card" 2>/dev/null || true; fi
  [[ -n "$loop" ]] && losetup -d "$loop" 2>/dev/null || true
}
# The card goes before the scenario's folder does.
trap 'unmount_card; cleanup' EXIT

mervane_prepare
mkdir -p "$card"
truncate -s 32M "$work/card.img"
mkfs.exfat "$work/card.img" >/dev/null 2>&1 || skip "mkfs.exfat could not make a file system"
loop=$(losetup -f --show "$work/card.img" 2>/dev/null) || skip "no free loop device"
mount -t exfat-fuse "$loop" "$card" >/dev/null 2>&1 || skip "the exFAT file system could not be mounted"
# A card has no hard links: the scenario shows the save works there all the same.
: >"$card/probe"
ln "$card/probe" "$card/probe-link" 2>/dev/null && skip "this exFAT mount has hard links"
rm -f "$card/probe"

convert -size 400x300 xc:'#c03020' "$card/shown.png"
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
export QT_LOGGING_RULES="mervane.save.info=true;mervane.files.dialog.info=true"

xvfb_start
mervane_start "$card/shown.png"
wait_for "the title of the picture" title_has "shown.png"
xdotool mousemove 0 0
dialog_opened() { (( $(grep -c "save dialog:" "$work/mervane.log") >= $1 )); }
left_behind() { ls -A "$card" | grep -F -e .mervane- -e .fuse_hidden; }

# Save as a new name: written there, as JPEG.
press ctrl+shift+s
wait_for "the save dialog" dialog_opened 1
pause 0.5
press ctrl+a
xdotool type --delay 40 "new.jpg"
press Return
new_written() { [[ "$(identify -format '%m %wx%h' "$card/new.jpg" 2>/dev/null)" == "JPEG 400x300" ]]; }
wait_for "new.jpg on the card" new_written
pause 1
[[ -n "${MERVANE_SMOKE_SHOT:-}" ]] && import -window root "$MERVANE_SMOKE_SHOT"
left_behind && fail "something was left on the card: $(ls -A "$card")"

# Saved over an existing file on the card, once the question was answered: replaced.
shown_sum=$(sha256sum <"$card/shown.png")
log_has() { grep -qF -- "$1" "$work/mervane.log"; }
press ctrl+shift+s
wait_for "the save dialog again" dialog_opened 2
pause 0.5
press ctrl+a
xdotool type --delay 40 "shown.png"
press Return
wait_for "the replace question" log_has "save question: “shown.png” already exists. Replace it?"
pause 0.5
press Return
shown_replaced() { [[ "$(sha256sum <"$card/shown.png")" != "$shown_sum" ]]; }
wait_for "shown.png replaced on the card" shown_replaced
[[ "$(identify -format '%wx%h' "$card/shown.png")" == "400x300" ]] || fail "shown.png is no longer the picture"
pause 0.5
left_behind && fail "something was left on the card: $(ls -A "$card")"
[[ "$(ls -A "$card" | sort | tr '\n' ' ')" == "new.jpg shown.png " ]] || fail "the card holds $(ls -A "$card")"

mervane_close
check_log_clean
echo "smoke: passed"
