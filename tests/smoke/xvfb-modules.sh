#!/usr/bin/env bash
# The imaging libraries stay out of a JPEG start: with a JPEG on screen the program has mapped none
# of its modules nor their libraries; stepping to an SVG opens the SVG module. Without the SVG module
# beside the program, the SVG shows the cannot-display message, the log names the missing module,
# and the program goes on to the next picture.
#   xvfb-modules.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#20c040' "$work/pictures/a.jpg"
cat >"$work/pictures/b.svg" <<'EOF_SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><rect width="800" height="600" fill="#2040c0"/></svg>
EOF_SVG
cat >"$work/config/keybindings.json" <<'EOF_KEYS'
{ "Right": "Next", "Left": "Prev" }
EOF_KEYS

# The lines of the program's memory map that name a module or a library a module brings.
module_mappings() {
  grep -E 'mervane-(svg|raw|jxl|archive)\.so|librsvg|libcairo|libpango|libraw|libjxl|libarchive' \
    "/proc/$app/maps" || true
}

xvfb_start
mervane_start "$work/pictures/a.jpg"
wait_for "the JPEG on screen" centre_is '#20c040'
mapped=$(module_mappings)
[[ -z "$mapped" ]] || fail "a JPEG start mapped imaging modules or their libraries: $(echo "$mapped" | awk '{print $6}' | sort -u | tr '\n' ' ')"

press Right
wait_for "the SVG's title" title_has "b.svg"
wait_for "the SVG on screen" centre_is '#2040c0'
grep -q 'mervane-svg\.so' "/proc/$app/maps" || fail "the SVG was shown without the SVG module"
grep -q 'librsvg' "/proc/$app/maps" || fail "the SVG module did not bring librsvg"
mervane_close

# The SVG module missing: a message, no crash, and the folder's other pictures still show.
rm "$work/app/mervane-svg.so"
mervane_start "$work/pictures/b.svg"
wait_for "the cannot-display title" title_has "Unable"
press Left
wait_for "the JPEG's title" title_has "a.jpg"
wait_for "the JPEG on screen" centre_is '#20c040'
mervane_close
grep -q 'mervane-svg.so was not found' "$work/mervane.log" || fail "the log does not name the missing module"

check_log_clean
echo "smoke: passed"
