#!/usr/bin/env bash
# Checks that the package data in packaging/debian/control names what the program needs at run time:
# every library the program and its modules are linked against belongs to a package (which
# ${shlibs:Depends} names when the package is built; without that variable, Depends must name it);
# every QML module its views import (with the modules those import in turn) and every plugin it
# opens at run time, which no link names, belongs to a package in the Depends field or to one the
# linked libraries come from; and every package named there exists on this system (installed).
# Debian's package database says which package holds a file.
#   check-depends.sh BUILD-DIR CONTROL-FILE QT-QML-DIR SOURCE-DIR QT-PLUGIN-DIR
set -euo pipefail
build=$1
control=$2
qml_root=$3
source=$4
qt_plugins=$5
command -v dpkg-query >/dev/null || { echo "check-depends: needs Debian's dpkg"; exit 1; }

# The plugins the program opens at run time: Qt's window-system, picture-format, printing and TLS
# plugins for what it shows, prints and downloads through Qt, and ImageMagick's coders for the
# formats it reads through ImageMagick.
magick_coders=$(ls -d /usr/lib/*/ImageMagick-6*/modules-Q16*/coders 2>/dev/null | head -n 1)
[[ -n "$magick_coders" ]] || { echo "check-depends: ImageMagick's coder folder is not here"; exit 1; }
plugins=(
  "$qt_plugins"/platforms/libqxcb.so "$qt_plugins"/xcbglintegrations/libqxcb-glx-integration.so
  "$qt_plugins"/imageformats/{libqjpeg,libqgif,libqico,libqtiff,libqwbmp,libqwebp}.so
  "$qt_plugins"/printsupport/libcupsprintersupport.so "$qt_plugins"/tls/libqopensslbackend.so
  "$magick_coders"/{psd,xcf,dds,tga,hdr,exr,pcx,pcd,cut,wmf,wpg,xbm,xpm,pnm,jp2,heic}.so
)

# The binary package's Depends field, one package name a line (versions and alternatives dropped:
# every alternative counts).
depends=$(awk '
  /^Package:/ { in_binary = 1 }
  in_binary && /^Depends:/ { reading = 1; sub(/^Depends:/, ""); print; next }
  reading && /^ / { print; next }
  { reading = 0 }' "$control" | tr ',|' '\n\n' | sed 's/(.*)//; s/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^$' | sort -u)
[[ -n "$depends" ]] || { echo "check-depends: no Depends field in $control"; exit 1; }
# dpkg-shlibdeps fills ${shlibs:Depends} with the packages of the linked libraries at build time.
shlibs=0
if grep -qxF '${shlibs:Depends}' <<<"$depends"; then shlibs=1; fi
depends=$(grep -v '^\${' <<<"$depends" || true)

failed=0
declare -A named=()
for p in $depends; do named[$p]=1; done
listed() { [[ -n "${named[$1]:-}" ]]; }

installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' $depends 2>/dev/null | awk '$2 == "installed" { print $1 }' || true)
for p in $depends; do
  grep -qx "$p" <<<"$installed" || { echo "Depends names $p, which is not installed here"; failed=1; }
done

# Libraries: each library the program and its modules name (readelf's NEEDED entries), with the file
# the loader resolves it to (ldd's "name => path (address)" lines; "path (address)" for the program
# interpreter).
needs=()
for f in "$build/bin/mervane" "$build"/bin/mervane-*.so; do
  [[ -f "$f" ]] || { echo "check-depends: missing $f"; exit 1; }
  while read -r lib path; do
    # A sanitizer build's own runtime, which no packaged build links.
    [[ ! "$lib" =~ ^lib(asan|ubsan|tsan|lsan)\.so ]] || continue
    [[ -n "$path" ]] || { echo "$(basename "$f") needs $lib, which the loader does not find"; failed=1; continue; }
    needs+=("$(basename "$f") $lib $path")
  done < <(awk '
    FNR == NR { if ($0 ~ /\(NEEDED\)/) { match($0, /\[.*\]/); needed[substr($0, RSTART + 1, RLENGTH - 2)] = "" } next }
    $1 in needed && $3 ~ /^\// { needed[$1] = $3; next }
    $1 ~ /^\// { for (lib in needed) if (substr($1, length($1) - length(lib)) == "/" lib) needed[lib] = $1 }
    END { for (lib in needed) print lib, needed[lib] }' <(readelf -d "$f") <(ldd "$f"))
done

# QML modules: the imports of the program's QML files, then the modules those import (their qmldir's
# import and depends lines, and the imports of their QML files outside nested modules). The dialogs'
# module opens its implementation module from C++, so that one is named here.
modules=$(cat <(grep -rhoE '^import [A-Za-z][A-Za-z0-9.]*' "$source/ui" "$source/app" --include='*.qml') \
  <(echo "import QtQuick.Dialogs.quickimpl") | awk '{ print $2 }' | grep -v '^Mervane\.' | sort -u)
declare -A seen=()
queue=($modules)
qmldirs=()
while ((${#queue[@]})); do
  module=${queue[0]}
  queue=("${queue[@]:1}")
  [[ -z "${seen[$module]:-}" ]] || continue
  seen[$module]=1
  dir="$qml_root/${module//.//}"
  # Style variants for other systems (QtQuick.Controls.macOS…) are optional imports that do not exist here.
  [[ -f "$dir/qmldir" ]] || continue
  qmldirs+=("$module $dir/qmldir")
  next=$(awk '$1 == "import" || $1 == "depends" { print $2 } $1 == "optional" && $2 == "import" { print $3 }' "$dir/qmldir")
  qml_files=$(find "$dir" -mindepth 1 -type d -exec test -f '{}/qmldir' ';' -prune -o -name '*.qml' -print)
  if [[ -n "$qml_files" ]]; then
    next+=$'\n'$(grep -hoE '^import [A-Za-z][A-Za-z0-9.]*' $qml_files | awk '{ print $2 }' | sort -u)
  fi
  for m in $next; do queue+=("$m"); done
done
((${#qmldirs[@]} > 0)) || { echo "check-depends: found no QML imports"; exit 1; }

for plugin in "${plugins[@]}"; do
  [[ -f "$plugin" ]] || { echo "the plugin $plugin is not here"; failed=1; }
done

# Which package holds each file, asked once; on a merged /usr, dpkg may know a file under /lib
# rather than /usr/lib, or only under its real name.
files=("${plugins[@]}")
for entry in "${needs[@]}" "${qmldirs[@]}"; do files+=("${entry##* }"); done
declare -A real=()
while IFS= read -r -d '' f && IFS= read -r -d '' r; do real[$f]=$r; done \
  < <(for f in "${files[@]}"; do printf '%s\0%s\0' "$f" "$(realpath "$f")"; done)
declare -A owner=()
while IFS= read -r line; do
  pkg=${line%%: *}
  owner[${line#*: }]=${pkg%%:*}
done < <(for f in "${files[@]}"; do printf '%s\n' "$f" "${f#/usr}" "/usr$f" "${real[$f]}"; done |
  sort -u | xargs -d '\n' dpkg-query -S 2>/dev/null || true)
owner_pkg=""
owner_of() {
  local f=$1 g
  owner_pkg=""
  for g in "$f" "${f#/usr}" "/usr$f" "${real[$f]}"; do
    [[ -z "${owner[$g]:-}" ]] || { owner_pkg=${owner[$g]}; return; }
  done
}

# The packages of the linked libraries: ${shlibs:Depends} names them.
declare -A linked=()
for entry in "${needs[@]}"; do
  read -r binary lib path <<<"$entry"
  owner_of "$path"
  pkg=$owner_pkg
  [[ -n "$pkg" ]] || { echo "$binary needs $path, which no package holds"; failed=1; continue; }
  linked[$pkg]=1
  ((shlibs)) || listed "$pkg" || { echo "$binary needs $lib from $pkg, which Depends does not name"; failed=1; }
done
# Named in Depends, or a package the linked libraries come from.
covered() { listed "$1" || { ((shlibs)) && [[ -n "${linked[$1]:-}" ]]; }; }
for entry in "${qmldirs[@]}"; do
  read -r module file <<<"$entry"
  owner_of "$file"
  pkg=$owner_pkg
  [[ -n "$pkg" ]] || { echo "QML module $module: no package holds $file"; failed=1; continue; }
  covered "$pkg" || { echo "QML module $module comes from $pkg, which Depends does not name"; failed=1; }
done
for plugin in "${plugins[@]}"; do
  [[ -f "$plugin" ]] || continue
  owner_of "$plugin"
  pkg=$owner_pkg
  [[ -n "$pkg" ]] || { echo "no package holds the plugin $plugin"; failed=1; continue; }
  covered "$pkg" || { echo "the plugin $(basename "$plugin") comes from $pkg, which Depends does not name"; failed=1; }
done

((failed == 0)) || exit 1
echo "Depends covers the program's ${#needs[@]} library links$( ((shlibs)) && echo " (through \${shlibs:Depends})"), its ${#qmldirs[@]} QML modules and its ${#plugins[@]} plugins"
