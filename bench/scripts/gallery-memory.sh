#!/usr/bin/env bash
# The full gallery as a user meets it, with its memory: the real viewer on a private 1920 x 1080 X
# server opens the first of 1,000 photos of 24 megapixels (preview mode off), goes full screen (F11)
# and opens the full gallery (G). For each run it prints how long after the G press the screen took
# its final look (the first screenful of tiles, timed by pixel: screen-settle.c) and the viewer's peak
# and current memory (VmHWM, VmRSS) a few seconds later. With a peer (nsxiv by default) the same is
# done for `nsxiv -t -f` over the same files, timed from its start (its status bar, which counts the
# thumbnails it caches beyond the screen, is not watched), runs interleaved.
#   bench/scripts/gallery-memory.sh build/bin/mervane [RUNS]
# Environment:
#   GALLERY_DIR      the folder of 1,000 photos (default /tmp/gallery-1000), made when missing from
#   GALLERY_SOURCES  a folder of JPEG photos copied round-robin (default: /tmp/peerbench-data/seq,
#                    else 20 photos of 6000 x 4000 made here with ImageMagick)
#   GALLERY_PEER     nsxiv (default) or none
#   GALLERY_CPUS     a CPU list for taskset (e.g. 0-7) to run both programs on fewer processors
#   GALLERY_SHOTS    a folder for a screenshot of each run's final screen
mervane=${1:?usage: gallery-memory.sh MERVANE [RUNS]}
mervane=$(realpath "$mervane")
runs=${2:-3}
dir=${GALLERY_DIR:-/tmp/gallery-1000}
sources=${GALLERY_SOURCES:-/tmp/peerbench-data/seq}
peer=${GALLERY_PEER:-nsxiv}
cpus=${GALLERY_CPUS:-}
shots=${GALLERY_SHOTS:-}
screen_size=1920x1080
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/smoke/xvfb-lib.sh"

# ---- The photos ----
make_sources() {
  sources="$work/sources"
  mkdir -p "$sources"
  echo "gallery-memory: making 20 photos of 6000 x 4000 in $sources" >&2
  for i in $(seq -w 1 20); do
    convert -size 1500x1000 plasma:fractal -resize 6000x4000! -quality 92 "$sources/$i.jpg"
  done
}
if (($(find "$dir" -maxdepth 1 -name 'p*.jpg' 2>/dev/null | wc -l) < 1000)); then
  compgen -G "$sources/*.jpg" >/dev/null || make_sources
  mapfile -t photos < <(find "$sources" -maxdepth 1 -name '*.jpg' | sort)
  mkdir -p "$dir"
  for i in $(seq 1 1000); do
    cp "${photos[$(((i - 1) % ${#photos[@]}))]}" "$dir/$(printf 'p%04d.jpg' "$i")"
  done
fi

# ---- The pixel timer ----
settle="$work/screen-settle"
cc -O2 -o "$settle" "$here/screen-settle.c" -lX11 -lXtst || fail "screen-settle does not build (libx11-dev, libxtst-dev)"
pinned=()
[[ -n "$cpus" ]] && pinned=(taskset -c "$cpus")

memory_of() { # pid: prints "vmhwm_kb N vmrss_kb N"
  awk '/^VmHWM:/ { h = $2 } /^VmRSS:/ { r = $2 } END { printf "vmhwm_kb %d vmrss_kb %d", h, r }' "/proc/$1/status"
}
value() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
screenshot() { [[ -z "$shots" ]] || { mkdir -p "$shots" && import -window root "$shots/$1.png"; }; }
# The pointer rests where it hovers nothing that reacts (no tile, button or tooltip).
park_pointer() { xdotool mousemove 1919 540; }

run_mervane() { # run number
  rm -rf "$work/config" "$work/cache"
  mkdir -p "$work/config" "$work/cache"
  printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
  XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb "${pinned[@]}" "$work/app/mervane" "$dir/p0001.jpg" \
    >>"$work/mervane.log" 2>&1 &
  app=$!
  pids+=("$app")
  wait_for "the main window" find_window
  wait_for "the first photo" title_has p0001
  sleep 1
  press F11
  local X Y WIDTH HEIGHT
  wait_for "full screen" eval 'window_geometry; ((WIDTH == 1920 && HEIGHT == 1080))'
  park_pointer
  sleep 2
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  "$settle" -k g -q 3000 -T 60000 >"$work/settle.txt" || fail "no gallery on screen: $(cat "$work/settle.txt")"
  sleep 2
  screenshot "mervane-$1"
  echo "mervane run $1 first_screenful_ms $(value settled_ms "$work/settle.txt") $(memory_of "$app")"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

run_nsxiv() { # run number
  rm -rf "$work/nsxiv-cache"
  mkdir -p "$work/nsxiv-cache"
  park_pointer
  XDG_CACHE_HOME="$work/nsxiv-cache" "$settle" -b 24 -q 3000 -T 120000 -p "$work/nsxiv.pid" -- \
    "${pinned[@]}" nsxiv -t -f "$dir"/p*.jpg >"$work/settle.txt" 2>>"$work/nsxiv.log" ||
    fail "no nsxiv thumbnails on screen: $(cat "$work/settle.txt")"
  local pid
  pid=$(cat "$work/nsxiv.pid")
  pids+=("$pid")
  sleep 2
  screenshot "nsxiv-$1"
  echo "nsxiv run $1 first_screenful_ms $(value settled_ms "$work/settle.txt") $(memory_of "$pid")"
  kill "$pid" 2>/dev/null || true
  sleep 0.5
}

mervane_prepare
xvfb_start
echo "gallery-memory: $(nproc) processors${cpus:+, pinned to $cpus}; load $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq 1 "$runs"); do
  run_mervane "$run"
  [[ "$peer" == nsxiv ]] && run_nsxiv "$run"
done
echo "gallery-memory: load $(cut -d' ' -f1-3 /proc/loadavg)"
