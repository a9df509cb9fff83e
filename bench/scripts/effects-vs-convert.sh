#!/usr/bin/env bash
# The seven effects presets at full size: mervane-bench effects (decode upright + the effect run,
# timed inside the process) set beside ImageMagick's convert running the same steps on the same file
# (decode + the same operations, written to null so that neither side encodes; wall time of the
# whole command), the two run in turn (interleaved) so that a change of machine load falls on both;
# and the preview run on the display copy for a 1920 x 1080 screen. Prints the machine load before
# and after, then one line per preset: the median and the range (fastest..slowest) of each.
#   [CONVERT=/usr/bin/convert] [PRESETS="VividPop OldMovie"] bench/scripts/effects-vs-convert.sh build/bin/mervane-bench PHOTO.jpg [RUNS]
# Make a 24-megapixel photo first: bench/scripts/make-camera-jpeg.sh /tmp/camera.jpg
set -euo pipefail
bench=${1:?usage: effects-vs-convert.sh MERVANE-BENCH PHOTO [RUNS]}
photo=${2:?usage: effects-vs-convert.sh MERVANE-BENCH PHOTO [RUNS]}
runs=${3:-5}
read -r width height < <(identify -format '%w %h\n' "$photo" | head -n 1)

# The masked overlays of the tone steps: an adjusted copy laid over the picture through a soft mask
# made from its grey intensity (shadows: the negated grey at 15..95 %, highlights: 55..100 %).
shadows() { # amount
  local gamma
  gamma=$(awk -v a="$1" 'BEGIN { printf "%.4f", 1 + a / 400 }')
  echo "( -clone 0 -gamma $gamma ) ( -clone 0 -colorspace gray -negate -level 15%,95% -blur 0x2 ) -composite"
}
highlights() { # amount
  local b c
  b=$(awk -v a="$1" 'BEGIN { printf "%.3f", a * 0.06 }')
  c=$(awk -v a="$1" 'BEGIN { printf "%.3f", -a * 0.06 }')
  echo "( -clone 0 -brightness-contrast ${b}x${c} ) ( -clone 0 -colorspace gray -level 55%,100% -blur 0x2 ) -composite"
}
vignette() { # amount: the picture times 1 - amount/100 x (distance / half the diagonal)
  local keep
  keep=$(awk -v a="$1" 'BEGIN { printf "%.1f", 100 - a }')
  echo "( -size ${width}x${height} radial-gradient:white-black +level ${keep}%,100% ) -compose multiply -composite -compose over"
}
grain() { # amount: mid-grey with Gaussian noise (attenuation sqrt(amount / 25)), overlaid
  local attenuate
  attenuate=$(awk -v a="$1" 'BEGIN { printf "%.3f", sqrt(a / 25) }')
  echo "( -size ${width}x${height} xc:gray50 -attenuate $attenuate +noise Gaussian -blur 0x0.6 ) -compose overlay -composite -compose over"
}
unsharp() { # sigma-amount gain
  awk -v a="$1" -v g="$2" 'BEGIN { printf "-unsharp 0x%.3f+%s+0.02", a / 100 + 0.6, g }'
}

declare -A steps
steps[Normal]=""
steps[VividPop]="-brightness-contrast 0x10 -modulate 100,110,100 -modulate 100,106.25,100 -contrast-stretch 0.28%x0.28% $(unsharp 12 0.3)"
steps[SoftMatte]="-brightness-contrast 0x-12 -gamma 1.12 $(highlights -10) +level 0.96%,100% $(grain 10) $(vignette 10)"
steps[HighContrastBW]="-evaluate multiply 1.1892 -brightness-contrast 0x28 $(shadows 15) $(highlights -15) $(unsharp 15 0.3) -colorspace gray -colorspace sRGB $(vignette 12)"
steps[OldMovie]="-brightness-contrast 0x8 $(grain 25) -sepia-tone 80% -attenuate 1 +noise MultiplicativeGaussian $(vignette 15)"
steps[PortraitSoft]="-evaluate multiply 1.1096 $(shadows 12) $(highlights -10) -modulate 100,102,100 $(unsharp 6 0.3) $(unsharp 6 1)"
steps[LandscapeCrisp]="$(shadows 10) $(highlights -10) -modulate 100,104.5,100 -contrast-stretch 0.32%x0.32% $(unsharp 18 0.3) $(unsharp 14 1)"

convert_ms() { # steps: wall time of one run, in milliseconds
  local start end
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  "${CONVERT:-convert}" "$photo" -auto-orient $1 null:
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

json_field() { python3 -c 'import json, sys; print(round(json.load(sys.stdin)[sys.argv[1]], 1))' "$1"; }
# "median (fastest..slowest)" of the numbers given.
summary() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.0f (%.0f..%.0f)", m, v[1], v[NR] }'
}

echo "load before: $(uptime)"
printf '%-16s %22s %24s %24s\n' preset "preview ms" "full ms (mervane)" "full ms (convert)"
for preset in ${PRESETS:-Normal VividPop SoftMatte HighContrastBW OldMovie PortraitSoft LandscapeCrisp}; do
  line=$("$bench" effects "$photo" --preset "$preset" --preview 1920x1080 --runs 9 2>/dev/null)
  preview="$(json_field previewMedianMs <<<"$line") ($(json_field previewBestMs <<<"$line")..$(json_field previewMaxMs <<<"$line"))"
  ours=()
  theirs=()
  for ((i = 0; i < runs; i++)); do
    ours+=("$("$bench" effects "$photo" --preset "$preset" --runs 1 2>/dev/null | json_field fullMedianMs)")
    theirs+=("$(convert_ms "${steps[$preset]}")")
  done
  printf '%-16s %22s %24s %24s\n' "$preset" "$preview" "$(summary "${ours[@]}")" "$(summary "${theirs[@]}")"
done
echo "load after: $(uptime)"
