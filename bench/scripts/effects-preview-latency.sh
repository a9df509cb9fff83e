#!/usr/bin/env bash
# The effects preview as a user meets it: the real viewer on a private 1920 x 1080 X server, PHOTO
# full screen, the effects window open on its presets tab; each preset is chosen from the list and
# then applied again RUNS times. For every run the viewer's own diagnostics line says how long after
# the wait for quiet (the debounce) the adjusted preview was handed to the view; this prints the
# median and the range (fastest..slowest) per preset, and the machine load before and after.
#   bench/scripts/effects-preview-latency.sh build/bin/mervane PHOTO.jpg [RUNS]
# Make a 24-megapixel photo first: bench/scripts/make-camera-jpeg.sh /tmp/camera.jpg
mervane=${1:?usage: effects-preview-latency.sh MERVANE PHOTO [RUNS]}
photo=$(realpath "${2:?usage: effects-preview-latency.sh MERVANE PHOTO [RUNS]}")
runs=${3:-6}
screen_size=1920x1080
source "$(dirname "$0")/../../tests/smoke/xvfb-lib.sh"

mervane_prepare
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
export QT_LOGGING_RULES="mervane.effects.debug=true"
xvfb_start
mervane_start "$photo"
wait_for "the picture" title_has "$(basename "$photo")"
sleep 2
press F11
sleep 4
press F6
effects_window=""
find_effects() {
  effects_window=$(xdotool search --onlyvisible --name "^Effects - Mervane$" 2>/dev/null | head -n 1)
  [[ -n "$effects_window" ]]
}
wait_for "the effects window" find_effects
sleep 2
window=$effects_window
X=0 Y=0 WIDTH=0 HEIGHT=0
window_geometry
# Places in the window (its title bar included), as the view lays them out at its fixed size.
at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
published() { grep -c "published" "$work/mervane.log" || true; }
wait_published() { # count
  wait_for "preview $1" eval '(( $(published) >= '"$1"' ))'
}
summary() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.0f (%.0f..%.0f)", m, v[1], v[NR] }'
}

at 444 62 # the presets tab
sleep 1
echo "load before: $(uptime)"
printf '%-16s %22s %22s\n' preset "chosen ms" "applied again ms"
n=$(published)
index=0
for preset in Normal VividPop SoftMatte HighContrastBW OldMovie PortraitSoft LandscapeCrisp; do
  index=$((index + 1))
  ((index > 1)) || continue
  at 194 178 # the list
  sleep 0.8
  at 194 $((206 + 26 * (index - 1)))
  n=$((n + 1))
  wait_published $n
  sleep 1.5
  for ((i = 0; i < runs; i++)); do
    at 438 178 # Apply
    n=$((n + 1))
    wait_published $n
    sleep 1.5
  done
  mapfile -t times < <(grep -o 'published [0-9]* ms' "$work/mervane.log" | tail -n $((runs + 1)) | grep -o '[0-9]*')
  printf '%-16s %22s %22s\n' "$preset" "${times[0]}" "$(summary "${times[@]:1}")"
done
echo "load after: $(uptime)"
grep -o 'preview of [0-9]*x[0-9]*' "$work/mervane.log" | sort | uniq -c
