#!/usr/bin/env bash
# The reference for `mervane-bench annotate`: ImageMagick's convert drawing the same 20 annotations
# into the same photo and writing a PNG (four rectangles, four ellipses, three lines, three arrows,
# two texts, three mosaic regions and one mosaic brush stroke, at the same places and sizes).
#   bench/scripts/annotate-convert.sh IN.jpg OUT.png
# The photo is 6000 × 4000 (bench/scripts/make-camera-jpeg.sh makes one).
set -euo pipefail
in=${1:?usage: annotate-convert.sh IN.jpg OUT.png}
out=${2:?usage: annotate-convert.sh IN.jpg OUT.png}
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

# The brush stroke: 41 points along a wave, brush 64 (radius 32), block 16, margin 8.
stroke_points=()
for i in $(seq 0 40); do
  x=$((3700 + i * 50))
  y=$(awk -v i="$i" 'BEGIN { printf "%d", 3100 + 300 * sin(i / 6) }')
  stroke_points+=("$x,$y")
done
# The region: the points' box widened by radius and margin, on the 16-pixel grid.
read -r left top right bottom < <(printf '%s\n' "${stroke_points[@]}" | awk -F, '
  NR == 1 { minx = maxx = $1; miny = maxy = $2 }
  { if ($1 < minx) minx = $1; if ($1 > maxx) maxx = $1; if ($2 < miny) miny = $2; if ($2 > maxy) maxy = $2 }
  END {
    g = 16; m = 40;
    l = g * int((minx - m) / g); t = g * int((miny - m) / g);
    r = g * int((maxx + m + g - 1) / g); b = g * int((maxy + m + g - 1) / g);
    print l, t, r, b }')
w=$((right - left)); h=$((bottom - top))
mask_draw=""
previous=""
for p in "${stroke_points[@]}"; do
  mx=$(((${p%,*} - left) * 2)); my=$(((${p#*,} - top) * 2))
  mask_draw+="stroke none ellipse $mx,$my 64,64 0,360 "
  [[ -n "$previous" ]] && mask_draw+="stroke white line $previous $mx,$my "
  previous="$mx,$my"
done

convert "$in" -auto-orient +repage -colorspace sRGB \
  -fill '#00000000' -stroke '#FF3B30FF' -strokewidth 8 -draw 'rectangle 200,200 1400,1000' \
  -stroke '#007AFFFF' -strokewidth 12 -draw 'rectangle 4500,300 5800,1200' \
  -stroke '#FFCC00FF' -strokewidth 4 -draw 'rectangle 2500,2800 3500,3800' \
  -stroke '#34C75980' -strokewidth 20 -draw 'rectangle 300,3000 1200,3800' \
  -stroke '#FF3B30FF' -strokewidth 8 -draw 'ellipse 2100,550 500,350 0,360' \
  -stroke '#5856D6FF' -strokewidth 16 -draw 'ellipse 4200,1950 400,450 0,360' \
  -stroke '#00C7BEFF' -strokewidth 6 -draw 'ellipse 550,2050 350,550 0,360' \
  -stroke '#FFFFFFFF' -strokewidth 10 -draw 'ellipse 5450,3350 450,550 0,360' \
  -fill '#FF3B30FF' -stroke '#FF3B30FF' -strokewidth 6 -draw 'line 100,100 5900,3900' \
  -fill '#FF9500FF' -stroke '#FF9500FF' -strokewidth 3 -draw 'line 5900,100 100,3900' \
  -fill '#AF52DEFF' -stroke '#AF52DEFF' -strokewidth 10 -draw 'line 3000,100 3000,3900' \
  -fill '#FF3B30FF' -stroke '#FF3B30FF' -strokewidth 8 -draw 'line 1000,1200 2000,1800' \
  -strokewidth 1 -draw 'polygon 2000,1800 1968.1,1797.1 1982.4,1773.3' \
  -fill '#007AFFFF' -stroke '#007AFFFF' -strokewidth 12 -draw 'line 5000,2000 4200,1300' \
  -strokewidth 1 -draw 'polygon 4200,1300 4246.3,1312.8 4218.8,1344.2' \
  -fill '#34C759FF' -stroke '#34C759FF' -strokewidth 4 -draw 'line 2000,3500 2600,3000' \
  -strokewidth 1 -draw 'polygon 2600,3000 2593.4,3014.6 2584.5,3003.9' \
  -stroke none -font "$font" -pointsize 96 -fill '#FF3B30FF' -undercolor '#00000099' \
  -draw "text 400,1196 '文字 Annotation'" \
  -pointsize 64 -fill '#FFFFFFFF' -undercolor '#00000000' -draw "text 3300,2564 'Mervane 标注'" \
  -undercolor none \
  \( -clone 0 -crop 1200x800+1500+1200 +repage -filter box -resize 38x25! -scale 1200x800! \) \
  -geometry +1500+1200 -compose over -composite \
  \( -clone 0 -crop 800x800+3600+200 +repage -blur 0x8 \) -geometry +3600+200 -compose over -composite \
  \( -size 800x250 xc:'#000000FF' \) -geometry +600+2700 -compose over -composite \
  \( -clone 0 -crop "${w}x${h}+${left}+${top}" +repage -filter box \
     -resize "$(((w + 15) / 16))x$(((h + 15) / 16))!" -scale "${w}x${h}!" \
     \( -size 2x2 xc:'#FF00004C' -scale "${w}x${h}!" \) -compose over -composite \
     \( -size "$((2 * w))x$((2 * h))" xc:'#00000000' -fill white -strokewidth 128 -draw "$mask_draw" \
        -filter lanczos -resize "${w}x${h}!" \) \
     -alpha on -compose CopyOpacity -composite \) \
  -geometry "+${left}+${top}" -compose over -composite \
  "$out"
