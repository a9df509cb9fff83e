#!/usr/bin/env bash
# The installed program runs from its prefix alone: `cmake --install` into a temporary prefix, then
# the installed executable, started on an X server with a private home, shows a PNG (its title names
# the file and the picture is on screen), steps to an SVG drawn by the SVG module it loads from the
# prefix's library folder, and to a broken file whose title is the English message from the language
# files in the prefix's data folder (without them the title would be the message's key).
#   run-installed.sh BUILD-DIR
build=${1:?path to the build folder}
source "$(dirname "$0")/../smoke/xvfb-lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed: $(tail -n 5 "$work/install.log")"
installed="$prefix/bin/mervane"
[[ -x "$installed" ]] || fail "no program at $installed"
[[ ! -e "$prefix/bin/Config" ]] || fail "the language files were installed beside the program, not in the data folder"

mkdir -p "$work/pictures" "$work/runtime" "$work/config" "$work/home"
chmod 700 "$work/runtime"
convert -size 800x600 xc:'#20c040' "$work/pictures/a.png"
cat >"$work/pictures/b.svg" <<'EOF_SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><rect width="800" height="600" fill="#2040c0"/></svg>
EOF_SVG
printf 'not a picture' >"$work/pictures/c.jpg"
cat >"$work/config/keybindings.json" <<'EOF_KEYS'
{ "Right": "Next", "Left": "Prev" }
EOF_KEYS
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export XDG_DATA_HOME="$work/home/.local/share" MERVANE_CONFIG_ROOT="$work/config"
export LC_ALL=C.UTF-8 LANGUAGE=en

xvfb_start
env -u QT_QUICK_BACKEND QT_QPA_PLATFORM=xcb "$installed" "$work/pictures/a.png" >>"$work/mervane.log" 2>&1 &
app=$!
pids+=("$app")
wait_for "the main window" find_window
[[ "$(readlink "/proc/$app/exe")" == "$installed" ]] || fail "the running program is not the installed one"

wait_for "the PNG's title" title_has "a.png"
wait_for "the PNG on screen" centre_is '#20c040'

press Right
wait_for "the SVG's title" title_has "b.svg"
wait_for "the SVG on screen" centre_is '#2040c0'
grep -q " $prefix/lib/.*/mervane-svg\.so$" "/proc/$app/maps" || fail "the SVG module was not loaded from $prefix: $(grep -o '/.*mervane-svg\.so' "/proc/$app/maps" | head -n 1)"

press Right
wait_for "the broken file's message in the title" title_has "Unable to display this image"

mervane_close
check_log_clean
echo "smoke: passed"
