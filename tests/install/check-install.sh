#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that a Linux desktop finds what it needs: the
# program, its language files, the desktop entry (with the image MIME types), the AppStream metainfo,
# the hicolor icons, the licence and notices, and the program's modules in the folder it looks in, and no run path in the
# program or its modules; the desktop entry and metainfo pass their validators when those are installed.
#   check-install.sh BUILD-DIR MODULE-DIR-RELATIVE-TO-BIN
set -euo pipefail
build=$1
module_dir=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/mervane-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
for f in "$prefix/bin/mervane" "$share/mervane/Config/Languages/en.json" \
  "$share/applications/org.mervane.Mervane.desktop" "$share/metainfo/org.mervane.Mervane.metainfo.xml" \
  "$share/icons/hicolor/48x48/apps/org.mervane.Mervane.png" "$share/icons/hicolor/256x256/apps/org.mervane.Mervane.png" \
  "$share/doc/mervane/LICENSE" "$share/doc/mervane/NOTICE"; do
  [[ -f "$f" ]] || { echo "missing: $f"; exit 1; }
done
modules=()
for name in svg raw jxl heif archive; do
  f="$prefix/bin/$module_dir/mervane-$name.so"
  [[ -f "$f" ]] || { echo "missing module: $f"; exit 1; }
  modules+=("$f")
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
for f in "$build/bin/mervane" "$prefix/bin/mervane" "$build"/bin/mervane-*.so "${modules[@]}"; do
  if readelf -d "$f" | grep -q 'R\(UN\)\?PATH'; then
    echo "run path in $f: $(readelf -d "$f" | grep 'R\(UN\)\?PATH')"
    exit 1
  fi
done
echo "install tree complete"
