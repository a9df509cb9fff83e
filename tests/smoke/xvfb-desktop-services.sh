#!/usr/bin/env bash
# The desktop's services, reached from the running viewer. On a private session bus with fake
# services (the portal, the file manager, Plasma's shell and a listener of the launcher entry):
# opening a folder and moving on shows the position on the launcher entry, and "show in folder",
# "file properties", "open with" and "set as wallpaper" reach their services with the current file.
#   xvfb-desktop-services.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"

python=/usr/bin/python3
[[ -x "$python" ]] || python=$(command -v python3 || true)
[[ -n "$python" ]] && "$python" -c 'import gi' 2>/dev/null ||
  { echo "smoke: python3-gi is missing (scripts/install-deps.sh installs it)"; exit 1; }
command -v dbus-daemon >/dev/null || { echo "smoke: dbus-daemon is missing"; exit 1; }

mervane_prepare
mkdir -p "$work/pictures"
convert -size 320x240 xc:'#d02020' "$work/pictures/a red.png"
convert -size 320x240 xc:'#20b040' "$work/pictures/b green.png"
convert -size 320x240 xc:'#2040d0' "$work/pictures/c blue.png"
current="$work/pictures/b green.png"
current_url="file://${current// /%20}"
# Preview mode refuses open-with and properties: off. The walk's keys, a wallpaper key among them.
echo '{ "UIProperties": { "PreviewMode": false } }' >"$work/config/UserSettings.json"
cat >"$work/config/keybindings.json" <<'EOF'
{ "Right": "Next", "F3": "OpenInExplorer", "Ctrl+I": "ShowFileProperties", "Ctrl+E": "OpenWith",
  "Ctrl+W": "SetAsWallpaperFitted", "Esc": "Close" }
EOF

# A private session bus with the fakes on it; the viewer takes the desktop for Plasma.
dbus-daemon --session --nofork --print-address=1 --address="unix:dir=$work/runtime" \
  >"$work/bus-address" 2>"$work/dbus.log" &
pids+=($!)
bus_up() { [[ -s "$work/bus-address" ]]; }
wait_for "the private session bus" bus_up
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export XDG_CURRENT_DESKTOP=KDE
services="$work/services.log"
"$python" "$(dirname "$0")/fake-desktop-services.py" "$services" 2>>"$work/dbus.log" &
pids+=($!)
logged() { grep -qF -- "$1" "$services" 2>/dev/null; }
wait_for "the fake services" logged "ready"

xvfb_start
mervane_start "$work/pictures/a red.png"
wait_for "the first image" title_has "a red.png"
wait_for "the launcher entry at the first of three" logged \
  "Update application://org.mervane.Mervane.desktop progress=0.000 visible=True"

press Right
wait_for "the second image" title_has "b green.png"
wait_for "the launcher entry at the second of three" logged \
  "Update application://org.mervane.Mervane.desktop progress=0.333 visible=True"

press F3
wait_for "show in folder" logged "ShowItems $current_url"
press ctrl+i
wait_for "the file's properties" logged "ShowItemProperties $current_url"
press ctrl+e
wait_for "the open-with chooser" logged "OpenFile $current ask=True"
press ctrl+w
wait_for "the wallpaper" logged "evaluateScript d.writeConfig(\"Image\", \"$current_url\"); d.writeConfig(\"FillMode\", 1);"

mervane_close
check_log_clean
echo "smoke: passed"
