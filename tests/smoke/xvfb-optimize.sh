#!/usr/bin/env bash
# Optimize image in the real window on crafted files: a JPEG whose multi-picture index points its
# entries 4 GiB past the file, and a PNG with a wrong checksum in a text chunk, each answered with a
# message while the program goes on and the file stays as it was. Closing the window while a large
# PNG is optimised ends the program at once, and the file stays as it was.
#   xvfb-optimize.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v python3 >/dev/null || { echo "smoke: python3 is missing (scripts/install-deps.sh installs it)"; exit 1; }

mervane_prepare
mkdir -p "$work/pictures"
convert -size 320x240 gradient:'#c03020'-'#2030c0' -quality 90 "$work/base.jpg"
convert -size 32x24 xc:'#20a040' -quality 80 "$work/second.jpg"
python3 - "$work" <<'EOF'
import struct, sys, zlib
work = sys.argv[1]
be16 = lambda v: struct.pack('>H', v)
be32 = lambda v: struct.pack('>I', v)
def segment(marker, payload): return b'\xff' + bytes([marker]) + be16(len(payload) + 2) + payload
base = open(f'{work}/base.jpg', 'rb').read()
second = open(f'{work}/second.jpg', 'rb').read()
# The index's directory at offset 0 (its count read from "MM"), its second entry the pictures' one,
# 16 bytes at 0xFFFFFFFC.
entries = be16(0xB002) + be16(7) + be32(16) + be32(0xFFFFFFFC)
index = b'MPF\0MM\0*' + be32(0) + b'\0' * 6 + entries + b'\0' * 16
open(f'{work}/pictures/index.jpg', 'wb').write(base[:20] + segment(0xE2, index) + base[20:] + second)
def chunk(kind, data): return be32(len(data)) + kind + data + be32(zlib.crc32(kind + data))
def png(width, height, rows, extra=b''):
    header = chunk(b'IHDR', be32(width) + be32(height) + bytes([8, 6, 0, 0, 0]))
    return b'\x89PNG\r\n\x1a\n' + header + extra + chunk(b'IDAT', rows) + chunk(b'IEND', b'')
small = b''.join(b'\0' + bytes(((x * 7 + y * 13) & 255) for x in range(200 * 4)) for y in range(150))
damaged = bytearray(png(200, 150, zlib.compress(small, 0), chunk(b'tEXt', b'Comment\0kept')))
text = damaged.index(b'tEXt')
damaged[text + 4 + 12] ^= 1
open(f'{work}/pictures/damaged.png', 'wb').write(bytes(damaged))
# 10000 x 10000 pixels stored at zlib's fastest level: seconds of work to optimise.
stream = zlib.compressobj(1)
parts = [stream.compress(b'\0' + bytes((x * 3) & 255 for x in range(40000)))]
for y in range(1, 10000):
    parts.append(stream.compress(b'\x02' + (b'\0' * 40000 if y % 64 else bytes((x + y) & 7 for x in range(40000)))))
parts.append(stream.flush())
open(f'{work}/pictures/large.png', 'wb').write(png(10000, 10000, b''.join(parts)))
EOF
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"
printf '{ "O": "OptimizeImage", "Escape": "Close" }\n' >"$work/config/keybindings.json"

# The lower middle of the window, where a message is shown, as it is drawn now.
message_region() {
  local X Y WIDTH HEIGHT
  window_geometry
  import -window root -crop "$((WIDTH / 2))x$((HEIGHT / 4))+$((X + WIDTH / 4))+$((Y + HEIGHT * 3 / 4 - 40))" \
    -depth 8 rgb:- 2>/dev/null | md5sum
}
region_changed() { [[ "$(message_region)" != "$1" ]]; }
# The processor time the program has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
used_ticks() { (($(cpu_ticks) - $1 >= $2)); }
ended() { ! kill -0 "$app" 2>/dev/null; }

xvfb_start
for name in index.jpg damaged.png; do
  before=$(md5sum <"$work/pictures/$name")
  mervane_start "$work/pictures/$name"
  wait_for "the title of $name" title_has "$name"
  wait_for "the window to keep its place and size" window_settled
  xdotool mousemove 0 0
  pause 1
  quiet=$(message_region)
  press o
  wait_for "the message about $name" region_changed "$quiet"
  pause 1
  kill -0 "$app" 2>/dev/null || fail "optimising $name ended the program"
  [[ "$(md5sum <"$work/pictures/$name")" == "$before" ]] || fail "optimising $name changed the file"
  mervane_close
done

# Closed while the large picture is optimised: the program ends at once, the file as it was.
before=$(md5sum <"$work/pictures/large.png")
mervane_start "$work/pictures/large.png"
wait_for "the title of large.png" title_has "large.png"
wait_for "the window to keep its place and size" window_settled
start=$(cpu_ticks)
press o
# The optimisation runs: two seconds of processor time.
wait_for "the optimisation to work" used_ticks "$start" 200
wmctrl -i -c "$window"
deadline=$((SECONDS + 10 * time_factor))
until ended; do
  ((SECONDS < deadline)) || fail "mervane went on for 10 s after its window closed"
  sleep 0.1
done
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || fail "mervane ended with exit code $status"
[[ "$(md5sum <"$work/pictures/large.png")" == "$before" ]] || fail "the stopped optimisation changed the file"
ls -a "$work/pictures" | grep -q mervane- && fail "a temporary file stayed: $(ls -a "$work/pictures")"

check_log_clean
echo "smoke: passed"
