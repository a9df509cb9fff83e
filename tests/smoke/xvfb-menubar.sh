#!/usr/bin/env bash
# The menus on a real display with a window manager:
#  - the title bar's menu button opens the first menu with that title highlighted; Right, Left and
#    the pointer move to the neighbouring menus; clicks on other titles switch menus, again and again,
#    and never close the bar; Escape closes the menu and leaves the program running; the next Escape
#    ends it;
#  - each of the bottom bar's four menus opens above its button the first time, and the next press on
#    the button closes it without running an entry (no duplicated file, no rotation, the interface and
#    preview mode as they were).
#   xvfb-menubar.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
screen_size=1280x900
source "$(dirname "$0")/xvfb-lib.sh"

mervane_prepare
mkdir -p "$work/pictures"
convert -size 800x600 xc:'#20c040' "$work/pictures/a.jpg"
cat >"$work/config/UserSettings.json" <<'EOF'
{ "UIProperties": { "PreviewMode": false }, "WindowProperties": { "AutoFit": true } }
EOF
cat >"$work/config/keybindings.json" <<'EOF'
{ "Escape": "CloseMainWindow" }
EOF

app_running() { kill -0 "$app" 2>/dev/null; }
app_ended() { ! app_running; }
WX=0 WY=0 WW=0 WH=0
remember_geometry() {
  local X Y WIDTH HEIGHT
  window_geometry
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}
# The colour of the title bar's ground, read before the menu opens.
bar_colour=""
# "START END": the window's x range of the highlighted title of the menu bar (a run of the title
# bar's row that is not its ground); nothing when no title is highlighted.
highlighted_title() {
  import -window root -crop "600x1+$((WX + 34))+$((WY + 6))" -depth 8 txt:- 2>/dev/null |
    awk -v bg="$bar_colour" -v off=34 '
      function far(c,   b, i) {
        split(bg, b, ",")
        for (i = 1; i <= 3; i++) if (c[i] - b[i] > 24 || b[i] - c[i] > 24) return 1
        return 0
      }
      BEGIN { start = -1; best_s = 0; best_e = -1 }
      NR > 1 {
        split($1, p, ","); x = p[1] + off
        v = $2; gsub(/[()]/, "", v); split(v, c, ",")
        if (far(c)) { if (start < 0) start = x; end = x }
        else if (start >= 0) { if (end - start > best_e - best_s) { best_s = start; best_e = end }; start = -1 }
      }
      END {
        if (start >= 0 && end - start > best_e - best_s) { best_s = start; best_e = end }
        if (best_e - best_s > 10) print best_s, best_e
      }'
}
# The highlighted title starts at window x $1 (give or take the pixel its edge shares with a neighbour).
title_highlighted_from() {
  local start
  start=$(highlighted_title | awk '{ print $1 }')
  [[ -n "$start" ]] && ((start - $1 <= 3 && $1 - start <= 3))
}
some_title_highlighted() { [[ -n "$(highlighted_title)" ]]; }
# A title right of the one at window x $1 is highlighted.
highlighted_after() {
  local start
  start=$(highlighted_title | awk '{ print $1 }')
  [[ -n "$start" ]] && ((start > $1 + 3))
}
no_title_highlighted() { [[ -z "$(highlighted_title)" ]]; }
# The menu under the title that starts at window x $1 is open (its panel covers the picture there).
menu_under() { ! colour_near '#20c040' "$(pixel_at $((WX + $1 + 15)) $((WY + 70)))"; }
menu_closed_under() { colour_near '#20c040' "$(pixel_at $((WX + $1 + 15)) $((WY + 70)))"; }
open_under() { title_highlighted_from "$1" && menu_under "$1"; }

xvfb_start
mervane_start "$work/pictures/a.jpg"
wait_for "the picture" title_has "a.jpg"
wait_for "the picture on screen" centre_is '#20c040'
remember_geometry
bar_colour=$(import -window root -crop "1x1+$((WX + 300))+$((WY + 6))" -depth 8 txt:- | awk 'NR > 1 { v = $2; gsub(/[()]/, "", v); print v }')
[[ -n "$bar_colour" ]] || fail "the title bar's colour could not be read"
no_title_highlighted || fail "a title stands out before the menu opens: $(highlighted_title)"

# The menu button: the first menu, its title highlighted.
xdotool mousemove $((WX + 80)) $((WY + 17)) click 1
wait_for "a highlighted title" some_title_highlighted
read -r first_start first_end <<<"$(highlighted_title)"
((first_start < 60)) || fail "the highlighted title is not the first one: $first_start..$first_end"
wait_for "the first menu open" menu_under "$first_start"

# Right walks the titles: each one's menu opens in turn. Their places are noted for the clicks.
starts=("$first_start")
ends=("$first_end")
for _ in 1 2 3 4 5; do
  press Right
  wait_for "the next title highlighted" highlighted_after "${starts[-1]}"
  read -r s e <<<"$(highlighted_title)"
  wait_for "the menu of the title at $s" menu_under "$s"
  menu_closed_under "${starts[-1]}" || fail "the menu of the previous title stayed open"
  starts+=("$s")
  ends+=("$e")
done
press Left
wait_for "Left back to the fifth title" open_under "${starts[4]}"

# The pointer moving onto another title opens its menu.
xdotool mousemove $((WX + (starts[1] + ends[1]) / 2)) $((WY + 17))
wait_for "the second title's menu by the pointer" open_under "${starts[1]}"

# Clicks on other titles switch menus; the bar never closes by itself.
for i in 3 5 2 4 0 3; do
  xdotool mousemove $((WX + (starts[i] + ends[i]) / 2)) $((WY + 17)) click 1
  wait_for "the menu of title $i after a click" open_under "${starts[i]}"
  pause 0.3
  open_under "${starts[i]}" || fail "the bar closed or moved after a click on title $i: $(highlighted_title)"
done

# Escape closes the menu and only the menu.
press Escape
wait_for "the menu closed by Escape" no_title_highlighted
wait_for "the picture under the menu again" menu_closed_under "${starts[0]}"
pause 1
app_running || fail "Escape with the menu open ended the program"
wait_for "the title back" title_has "a.jpg"

# The bottom bar's menus: over their buttons' centre from the bar's middle, a press opens, the next
# closes; the menu stands above the button from the first opening.
for offset in -214 -175 174 213; do
  bx=$((WX + WW / 2 + offset))
  by=$((WY + WH - 13))
  above_button() { ! colour_near '#20c040' "$(pixel_at "$bx" $((by - 40)))"; }
  clear_above_button() { colour_near '#20c040' "$(pixel_at "$bx" $((by - 40)))"; }
  xdotool mousemove "$bx" "$by" click 1
  wait_for "the menu of the button at $offset above it" above_button
  pause 0.5
  xdotool mousemove "$bx" "$by" click 1
  wait_for "the menu of the button at $offset closed by its button" clear_above_button
  pause 0.5
  clear_above_button || fail "the menu of the button at $offset opened again"
done
pause 1
files=$(find "$work/pictures" -type f | wc -l)
((files == 1)) || fail "an entry ran: the folder holds $files files"
title_has "a.jpg 1/1" || fail "the title changed: $(xdotool getwindowname "$window")"
centre_is '#20c040' || fail "the picture changed"
grep -q '"PreviewMode": true' "$work/config/UserSettings.json" 2>/dev/null && fail "preview mode was switched on"
# The interface is still shown: the bottom bar's ground under its first button's left.
colour_near '#20c040' "$(pixel_at $((WX + WW / 2 - 240)) $((WY + WH - 13)))" && fail "the bottom bar is hidden"

# With no menu open, Escape ends the program.
press Escape
wait_for "the program to end on Escape" app_ended
status=0
wait "$app" || status=$?
((status == 0)) || fail "mervane ended with exit code $status"

check_log_clean
echo "smoke: passed"
