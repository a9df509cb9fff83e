#!/usr/bin/env bash
# The temporary folders of a real run: the extraction folder of an instance that was killed goes at
# the next start while the user's own folders of the same form of name stay, a download still running
# when the window closes leaves no folder, and a trash on a home without ~/.local/share is made and
# used (the picture goes, no permanent-delete question).
#   xvfb-temporaries.sh PATH-TO-MERVANE
mervane=${1:?path to the mervane executable}
source "$(dirname "$0")/xvfb-lib.sh"
command -v python3 >/dev/null || { echo "smoke: python3 is missing (scripts/install-deps.sh installs it)"; exit 1; }

mervane_prepare
# A temporary folder of this scenario alone, and a home without its data folder.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$work/pictures"
rm -rf "$XDG_DATA_HOME" "$work/home/.local"
unset XDG_DATA_HOME
convert -size 300x200 xc:'#c03020' "$work/pictures/a.png"
convert -size 300x200 xc:'#2030c0' "$work/pictures/b.png"
python3 - "$work/comic.zip" "$work/pictures/a.png" "$work/pictures/b.png" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.write(sys.argv[2], "page-1.png")
    archive.write(sys.argv[3], "page-2.png")
EOF
# Preview mode off: it refuses Delete.
printf '{ "UIProperties": { "PreviewMode": false } }\n' >"$work/config/UserSettings.json"

# The program's own: a folder with its marker beside it.
our_folders() {
  local folder count=0
  for folder in "$TMPDIR"/mervane-*/; do [[ -d "$folder" && -f "${folder%/}.mark" ]] && count=$((count + 1)); done
  echo "$count"
}
has_folder() { (($(our_folders) > 0)); }
no_folder() { (($(our_folders) == 0)); }

xvfb_start

# An archive is extracted; the instance is killed while it shows it.
mervane_start "$work/comic.zip"
wait_for "the first page of the archive" title_has "page-1.png"
has_folder || fail "no extraction folder in $TMPDIR"
kill -9 "$app"
wait "$app" 2>/dev/null || true
has_folder || fail "the killed instance's folder is already gone"
# Its folders (the extraction's and the imaging library's): the next instance makes its own.
killed_folders=()
for folder in "$TMPDIR"/mervane-*/; do [[ -f "${folder%/}.mark" ]] && killed_folders+=("${folder%/}"); done
killed_gone() {
  local folder
  for folder in "${killed_folders[@]}"; do [[ -e "$folder" || -e "$folder.mark" || -e "$folder.lock" ]] && return 1; done
  return 0
}

# Folders the user made with names of that form, unchanged for hours.
for own in mervane-photos mervane-Export01; do
  mkdir -p "$TMPDIR/$own/trip"
  cp "$work/pictures/b.png" "$TMPDIR/$own/trip/"
  touch -d '2 hours ago' "$TMPDIR/$own"
done

# The next start removes it, whatever its age, and only it.
mervane_start "$work/pictures/a.png"
wait_for "the picture" title_has "a.png"
wait_for "the killed instance's folders, their markers and locks to go" killed_gone
for own in mervane-photos mervane-Export01; do
  [[ -f "$TMPDIR/$own/trip/b.png" ]] || fail "the user's folder $own was removed"
done
rm -rf "$TMPDIR/mervane-photos" "$TMPDIR/mervane-Export01"

# Delete on a home without ~/.local/share: the trash is made and the picture goes into it.
press Delete
in_trash() { [[ -f "$work/home/.local/share/Trash/files/a.png" && ! -e "$work/pictures/a.png" ]]; }
wait_for "the picture in the new trash" in_trash
wait_for "the next picture" title_has "b.png"
mervane_close

# A download that never finishes while the window closes.
port_file="$work/port"
python3 - "$port_file" <<'EOF' &
import socket, sys, time
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(4)
open(sys.argv[1], "w").write(str(server.getsockname()[1]))
while True:
    client, _ = server.accept()
    client.recv(65536)
    client.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 10000000\r\n\r\n" + b"x" * 65536)
    time.sleep(600)
EOF
pids+=($!)
wait_for "the stalling server" test -s "$port_file"
mervane_start "http://127.0.0.1:$(cat "$port_file")/slow.png"
wait_for "the download under way" title_has "Downloading"
has_folder || fail "no download folder in $TMPDIR"
mervane_close
no_folder || fail "the download's folder is still in $TMPDIR: $(ls -a "$TMPDIR")"
check_log_clean
echo "smoke: passed"
