#!/usr/bin/env bash
# Makes the pictures the PNG benchmarks write (bench/scripts/compare-png.sh): photographs, noise,
# flat colour, text, a screenshot of widgets, tiled textures, palette pictures, a grey picture,
# pictures of 2, 4, 12, 16 and 256 colours, a black-and-white scan and sprite sheets with alpha,
# each a file ImageMagick's convert makes; the files are what the encoders read, the PNG each writes
# holds the same pixels. Only missing files are made; keep the folder outside the repository.
#   bench/scripts/make-png-corpus.sh [DIR]    (default /tmp/mervane-png-corpus)
# Needs ImageMagick's convert and the DejaVu fonts.
set -euo pipefail
dir=${1:-${TMPDIR:-/tmp}/mervane-png-corpus}
mkdir -p "$dir"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes $1 from the remaining arguments (a convert command line without its output), 8 bits a
# sample, under another name first, so that a run stopped half-way leaves nothing that looks finished.
picture() {
  local out=$dir/$1
  shift
  [[ -f $out ]] && return 0
  local ext=${out##*.}
  convert "$@" -depth 8 "$work/part.$ext"
  mv "$work/part.$ext" "$out"
  echo "made $out" >&2
}

# Photographs: a camera-sized plasma with sensor noise (JPEG q92), a smooth one (blurred, as a sky or
# a soft background), and a smaller one in grey.
picture photo-noisy.jpg -seed 11 -size 1500x1000 plasma:fractal -resize '6000x4000!' -attenuate 0.4 +noise Gaussian \
  -quality 92
picture photo-smooth.jpg -seed 12 -size 2000x1500 plasma:fractal -resize '4000x3000!' -blur 0x2 -quality 92
picture photo-grey.jpg -seed 13 -size 1000x750 plasma:fractal -resize '3000x2250!' -attenuate 0.3 +noise Gaussian \
  -colorspace Gray -quality 92

# Noise, every byte random; flat colour.
picture noise.png -seed 14 -size 1000x1000 xc: +noise Random
picture flat.png -size 3000x2000 xc:'#3A6EA5'

# Text: black antialiased text on white (grey levels), and lines of text in three colours.
lorem=(
  "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore"
  "magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo"
  "consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur."
  "Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est laborum."
  "The quick brown fox jumps over the lazy dog 0123456789; sphinx of black quartz, judge my vow!")
colours=('#1A237E' '#B71C1C' '#1B5E20')
grey_lines=()
colour_lines=()
for ((i = 0; i < 60; i++)); do
  line="$((i + 1)). ${lorem[i % 5]}"
  y=$((28 + i * 24))
  grey_lines+=(-annotate "+16+$y" "$line")
  colour_lines+=(-fill "${colours[i % 3]}" -annotate "+16+$y" "$line")
done
picture text.png -size 2000x1500 xc:white -font "$font" -pointsize 17 -fill black "${grey_lines[@]}"
picture text-colour.png -size 2000x1500 xc:white -font "$font" -pointsize 17 "${colour_lines[@]}"

# A screenshot of widgets: a window with a title bar, a tool bar of buttons, a list with striped
# rows and labels, a panel with gradients, check boxes and a slider, in 1920 × 1080.
widgets=(-size 1920x1080 xc:'#F3F3F3'
  -fill '#2B2B2B' -draw 'rectangle 0,0 1919,39'
  -fill '#FFFFFF' -font "$bold" -pointsize 15 -draw "text 16,26 'Mervane — Pictures'"
  -fill '#E5E5E5' -draw 'rectangle 0,40 1919,95')
for ((i = 0; i < 12; i++)); do
  x=$((12 + i * 128))
  widgets+=(-fill '#FFFFFF' -stroke '#C8C8C8' -draw "roundrectangle $x,50 $((x + 116)),86 6,6"
    -stroke none -fill '#0067C0' -draw "circle $((x + 20)),68 $((x + 28)),68"
    -fill '#1F1F1F' -font "$font" -pointsize 13 -draw "text $((x + 36)),73 'Action $i'")
done
widgets+=(-fill '#FFFFFF' -draw 'rectangle 12,108 1180,1066')
for ((i = 0; i < 34; i++)); do
  y=$((112 + i * 28))
  ((i % 2)) && widgets+=(-fill '#F7F9FC' -draw "rectangle 14,$y 1178,$((y + 27))")
  widgets+=(-fill '#D9D9D9' -draw "rectangle 24,$((y + 6)) 40,$((y + 22))"
    -fill '#1F1F1F' -font "$font" -pointsize 14 -draw "text 52,$((y + 19)) 'IMG_$((2040 + i * 7)).jpg'"
    -fill '#6B6B6B' -draw "text 520,$((y + 19)) '2024-05-$((10 + i % 19)) 14:$((10 + i)):07'"
    -draw "text 820,$((y + 19)) '$((1 + i % 9)).$((i * 37 % 10)) MB'"
    -draw "text 1000,$((y + 19)) 'JPEG picture'")
done
widgets+=(-fill '#FFFFFF' -draw 'rectangle 1192,108 1907,1066'
  \( -size 691x260 gradient:'#4F8EDC-#1E3C72' \) -geometry +1204+120 -composite
  -fill '#FFFFFF' -font "$bold" -pointsize 28 -draw "text 1230,200 'Information'")
for ((i = 0; i < 10; i++)); do
  y=$((410 + i * 48))
  widgets+=(-fill '#FFFFFF' -stroke '#8A8A8A' -draw "roundrectangle 1214,$y 1234,$((y + 20)) 4,4" -stroke none
    -fill '#1F1F1F' -font "$font" -pointsize 15 -draw "text 1246,$((y + 16)) 'Option number $i of the panel'")
  ((i % 3 == 0)) && widgets+=(-fill '#0067C0' -draw "roundrectangle 1214,$y 1234,$((y + 20)) 4,4")
done
widgets+=(-fill '#C8C8C8' -draw 'roundrectangle 1214,920 1880,926 3,3' -fill '#0067C0'
  -draw 'roundrectangle 1214,920 1600,926 3,3' -draw 'circle 1600,923 1610,923')
picture widgets.png "${widgets[@]}"

# Tiled textures: a 48 × 48 tile of noise over 2000 × 1500 (repeats every 48 pixels across and
# down), a smooth 256 × 256 tile of plasma, and a 3 × 65535 strip whose 300 rows of noise repeat.
convert -seed 15 -size 48x48 xc: +noise Random "$work/noise-tile.png"
picture tiled-noise.png -size 2000x1500 tile:"$work/noise-tile.png"
convert -seed 16 -size 256x256 plasma:fractal -blur 0x1 "$work/plasma-tile.png"
picture tiled-plasma.png -size 4000x3000 tile:"$work/plasma-tile.png"
# (ImageMagick's policy and Qt's PPM reader refuse pictures 65535 high: Python writes the strip as
# a plain PNG, unfiltered rows at zlib's level 9.)
if [[ ! -f $dir/tall-strip.png ]]; then
  python3 -c '
import random, struct, sys, zlib
random.seed(17)
rows = [bytes(random.getrandbits(8) for _ in range(9)) for _ in range(300)]
data = b"".join(b"\0" + rows[y % 300] for y in range(65535))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 3, 65535, 8, 2, 0, 0, 0))
    + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))
' >"$work/part.png"
  mv "$work/part.png" "$dir/tall-strip.png"
fi

# Palette pictures: a photograph reduced to 64 colours (PNG with a palette), the same with a
# transparent entry (a cut-out corner), and a 128-colour GIF.
picture palette-64.png -seed 18 -size 800x600 plasma:fractal -resize '2400x1800!' +dither -colors 64 -define png:format=png8
picture palette-transparent.png -seed 19 -size 800x600 plasma:fractal -resize '2400x1800!' +dither -colors 63 \
  -alpha set -region 600x600+0+0 -alpha transparent +region -define png:format=png8
picture palette.gif -seed 20 -size 600x450 plasma:fractal -resize '1800x1350!' -colors 128

# Pictures of few colours, which a PNG holds in fewer bits than 8: a page of text in two colours drawn
# without smoothing, photographs reduced to 4 and to 12 colours without dithering and to 16 with it,
# one of exactly 256 colours (dithered), and a black-and-white scan (a page of text with noise,
# thresholded).
two_lines=()
for ((i = 0; i < 40; i++)); do
  two_lines+=(-annotate "+20+$((40 + i * 36))" "Line $i: the quick brown fox jumps over the lazy dog 0123456789")
done
picture colours-2.png -size 1600x1500 xc:'#FFF8E1' +antialias -font "$font" -pointsize 26 -fill '#1A237E' \
  "${two_lines[@]}"
picture colours-4.png -seed 3 -size 400x300 plasma:fractal -resize '1600x1200!' +dither -colors 4
picture colours-12.png -seed 5 -size 400x300 plasma:fractal -resize '1600x1200!' +dither -colors 12
picture colours-16-dithered.png -seed 4 -size 400x300 plasma:fractal -resize '1600x1200!' -dither FloydSteinberg \
  -colors 16
picture colours-256.png -seed 6 -size 600x450 plasma:fractal -resize '1800x1350!' -dither FloydSteinberg -colors 256
scan_lines=()
for ((i = 0; i < 31; i++)); do
  scan_lines+=(-annotate "+60+$((80 + i * 52))" "Scanned page, line $i, with a few words on it")
done
picture scan-bw.png -size 2480x1754 xc:white -font "$font" -pointsize 40 -fill black "${scan_lines[@]}" \
  -attenuate 0.6 +noise Gaussian -blur 0x0.8 -threshold 55% -type bilevel

# Sprite sheets with alpha: 32 × 24 cells of 64 × 64, four shapes in eight colours with a highlight
# and a translucent shadow, smoothed (hundreds of colours) and drawn without smoothing (a palette
# with transparent entries).
sprite_colours=('#E53935' '#8E24AA' '#3949AB' '#039BE5' '#00897B' '#7CB342' '#FDD835' '#FB8C00')
sprites=(-size 2048x1536 xc:none)
for ((row = 0; row < 24; row++)); do
  for ((column = 0; column < 32; column++)); do
    x=$((column * 64 + 32)) y=$((row * 64 + 32))
    sprites+=(-fill "${sprite_colours[(row + column) % 8]}" -stroke '#202020' -strokewidth 2)
    case $(((row * 3 + column) % 4)) in
    0) sprites+=(-draw "circle $x,$y $((x + 20)),$y") ;;
    1) sprites+=(-draw "roundrectangle $((x - 20)),$((y - 20)) $((x + 20)),$((y + 20)) 6,6") ;;
    2) sprites+=(-draw "polygon $x,$((y - 24)) $((x + 22)),$((y + 18)) $((x - 22)),$((y + 18))") ;;
    3) sprites+=(-draw "ellipse $x,$y 24,12 0,360") ;;
    esac
    sprites+=(-stroke none -fill '#FFFFFF90' -draw "ellipse $((x - 6)),$((y - 8)) 6,4 0,360"
      -fill '#00000040' -draw "ellipse $x,$((y + 26)) 18,4 0,360")
  done
done
picture sprites.png "${sprites[@]}"
picture sprites-pixel-art.png +antialias "${sprites[@]}"
ls -l "$dir"
