#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that a Linux desktop finds what it needs: the
# program, its language files, the desktop entry (with the image MIME types), the AppStream metainfo
# and the hicolor icons, and no run path in the program; the desktop entry and metainfo pass their
# validators when those are installed.
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/mervane-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
for f in "$prefix/bin/mervane" "$share/mervane/Config/Languages/en.json" \
  "$share/applications/org.mervane.Mervane.desktop" "$share/metainfo/org.mervane.Mervane.metainfo.xml" \
  "$share/icons/hicolor/48x48/apps/org.mervane.Mervane.png" "$share/icons/hicolor/256x256/apps/org.mervane.Mervane.png"; do
  [[ -f "$f" ]] || { echo "missing: $f"; exit 1; }
done
grep -q '^MimeType=.*image/jpeg;' "$share/applications/org.mervane.Mervane.desktop" || { echo "no image/jpeg"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/org.mervane.Mervane.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/org.mervane.Mervane.metainfo.xml"
fi
# Everything is linked statically: a run path could only send the loader to other folders (an empty
# entry is the folder the program is started from).
for f in "$build/bin/mervane" "$prefix/bin/mervane"; do
  if readelf -d "$f" | grep -q 'R\(UN\)\?PATH'; then
    echo "run path in $f: $(readelf -d "$f" | grep 'R\(UN\)\?PATH')"
    exit 1
  fi
done
echo "install tree complete"
