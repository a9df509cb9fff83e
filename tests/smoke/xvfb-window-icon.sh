#!/usr/bin/env bash
# The program's icon on its window, for the task switcher and the window list: the window carries
# _NET_WM_ICON with the program's own icon (the pixels of the installed 16 x 16 icon among its sizes),
# and the class and desktop entry name that tie it to the installed desktop entry.
#   xvfb-window-icon.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v xprop >/dev/null || { echo "smoke: xprop is missing (scripts/install-deps.sh installs it)"; exit 1; }
icons="$(cd "$(dirname "$0")/../../packaging/linux/icons/hicolor" && pwd)"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 320x240 xc:'#3060c0' "$work/pictures/a.png"
xvfb_start
mervane_start "$work/pictures/a.png"
wait_for "the picture" title_has "a.png"

# The property as one list of numbers: per size its width, its height, then ARGB pixels row by row.
icon_numbers() { xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = //p'; }
has_icon() { [[ -n "$(icon_numbers)" ]]; }
wait_for "the window's icon" has_icon

# The installed 16 x 16 icon as the same numbers (opaque pixels only are compared: Qt may scale the
# colour of translucent ones by their opacity).
expected=$(convert "$icons/16x16/apps/org.mervane.Mervane.png" -depth 8 txt:- |
  sed -n 's/.*srgba\?(\([0-9]*\),\([0-9]*\),\([0-9]*\)\(,\([0-9.]*\)\)\?).*/\1 \2 \3 \5/p')
[[ $(wc -l <<<"$expected") -eq 256 ]] || fail "the installed 16 x 16 icon could not be read"
icon_numbers | tr -d ' ' | tr ',' '\n' >"$work/icon-numbers"
python3 - "$work/icon-numbers" <<PYTHON || fail "the window's icon is not the program's"
import sys
numbers = [int(n) for n in open(sys.argv[1]).read().split()]
expected = [line.split() for line in """$expected""".strip().split("\n")]
sizes, i, found = [], 0, None
while i + 2 <= len(numbers):
    width, height = numbers[i], numbers[i + 1]
    pixels = numbers[i + 2 : i + 2 + width * height]
    sizes.append((width, height))
    if (width, height) == (16, 16):
        found = pixels
    i += 2 + width * height
print("icon sizes on the window:", sizes)
if found is None:
    sys.exit("no 16 x 16 icon")
compared = 0
for pixel, want in zip(found, expected):
    r, g, b = int(want[0]), int(want[1]), int(want[2])
    alpha = float(want[3]) if len(want) > 3 and want[3] else 1.0
    if alpha < 1.0:
        continue
    compared += 1
    got = ((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255, (pixel >> 24) & 255)
    if got[3] != 255 or any(abs(a - b) > 2 for a, b in zip(got[:3], (r, g, b))):
        sys.exit("pixel %s, the installed icon has %s" % (got, (r, g, b)))
if compared == 0:
    sys.exit("the installed icon has no opaque pixel to compare")
PYTHON

# The window names the program's class and desktop entry, as the entry's StartupWMClass says.
wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == *'"mervane"'* ]] || fail "WM_CLASS is $wm_class"

mervane_close
check_log_clean
echo "smoke: passed"
