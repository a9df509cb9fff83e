#!/usr/bin/env bash
# Installs the Debian packages Mervane needs, in sets that build on each other:
#   --run     what building and running the program need (scripts/run)
#   --test    that and what the test suite and the developers' tools add (scripts/test, CI); the
#             default
#   --bench   that and the tools the benchmarks compare against
#   --package what scripts/build-deb needs: the Debian package tools and the Build-Depends of
#             packaging/debian/control (apt-get build-dep)
# --list prints the chosen set instead of installing it (one package a line; for --package, the
# tools only). Installing needs root: run it as root, or as a user who may use sudo.
# Idempotent: when everything is present it only runs dpkg-query and exits.
set -euo pipefail

set_name=test
list_only=0
for arg in "$@"; do
  case "$arg" in
    --run) set_name=run ;;
    --test) set_name=test ;;
    --bench) set_name=bench ;;
    --package) set_name=package ;;
    --list) list_only=1 ;;
    *)
      echo "usage: install-deps.sh [--run | --test | --bench | --package] [--list]" >&2
      exit 2
      ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)

# Building and running.
packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # Qt 6: the libraries, moc and the QML compilers, the image readers (WebP, TIFF…)
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  # Qt Quick's accessible items, which the style's reading for assistive tools builds on
  qt6-declarative-private-dev
  qt6-image-formats-plugins
  # the QML modules the views import
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtquick
  qml6-module-qtquick-window qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
  # the dialogs' own file and folder views, where the desktop offers no native dialog
  qml6-module-qt-labs-folderlistmodel
  # Qt's own texts (the file dialog's, the standard buttons') in the Chinese interface
  qt6-translations-l10n
  libgl-dev libegl-dev libxkbcommon-dev libxcb1-dev
  qcoro-qt6-dev
  # imaging
  libmagick++-6.q16-dev libmagickcore-6.q16-6-extra libjxl-dev libraw-dev libexiv2-dev
  librsvg2-dev libarchive-dev libwebp-dev libjpeg62-turbo-dev libtiff-dev zlib1g-dev
  # the checksums of PNG files written and read back
  libdeflate-dev
  # AVIF and HEIC outputs with their EXIF, XMP and colour profile (the imaging library's coder drops them)
  libheif-dev
  # colour profiles that Qt does not convert (CMYK, profiles of lookup tables)
  liblcms2-dev
  # JSON
  libboost1.81-dev libboost-json1.81-dev
  # fonts compiled into the resources; a system font for Chinese text (the start screen's brand
  # title, the Chinese interface), which Roboto lacks
  fonts-roboto-unhinted fonts-wqy-microhei
  # the OpenGL drivers the scene graph draws with
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # opening links and folders in the desktop's programs; the archiver for archives libarchive cannot read
  xdg-utils 7zip
)

if [[ "$set_name" == package ]]; then
  # The package build installs what packaging/debian/control asks for itself (below); around it,
  # dpkg-buildpackage and the package checker.
  packages=(dpkg-dev debhelper lintian)
fi

if [[ "$set_name" == test || "$set_name" == bench ]]; then
  packages+=(
    # the compiler cache, the formatter, the fuzzers (fuzz/build-and-run.sh: clang's libFuzzer and
    # sanitizers); measure-ci.sh clones the repository and takes per-phase wall and CPU times
    ccache clang-format clang libclang-rt-14-dev git time
    # the test frameworks and the benchmark kernels' framework (the suite builds the benchmarks too)
    googletest libgtest-dev libgmock-dev libbenchmark-dev qml6-module-qttest
    # the plain libpng writer the PNG encoder's files are measured against
    libpng-dev
    # a private session bus for the desktop-service tests; the fake desktop services of the
    # real-window scenarios
    dbus-daemon python3-gi
    # the accessibility bus and the screen readers' client library the accessibility scenario reads
    # the real windows with
    at-spi2-core python3-pyatspi
    # rendering printed PDF pages in the print tests
    poppler-utils
    # the Windows layer: cross compiler and Wine for its test suite
    g++-mingw-w64-x86-64-posix wine64
    # desktop-entry and AppStream checks of the installed tree
    desktop-file-utils appstream
    # the real-window scenarios: the real program on an X server with a window manager, X test
    # input, window and clipboard tools, screenshots and fixtures made with the imaging tools
    xvfb openbox xdotool wmctrl x11-utils xclip imagemagick
    # the save scenario on a card's file system without hard links (an exFAT image mounted through FUSE)
    exfat-fuse exfatprogs
    # the EXIF smoke test and the EXIF writer's tests read what the viewer wrote with other EXIF readers
    libimage-exiftool-perl exiv2
  )
fi

if [[ "$set_name" == bench ]]; then
  packages+=(libjpeg-turbo-progs libvips-tools ffmpeg hyperfine)
  # the pixel harness in ../shared/bench (Xvfb, window manager, X test input, its images) and the
  # viewers it times beside ours
  packages+=(libx11-dev libxtst-dev dbus-x11)
  packages+=(feh nsxiv eog gwenview geeqie qimgv)
  # EXIF writing is timed beside exiftool; the camera-like test photo gets its tags from exiv2 (both
  # in the test set)
fi

if ((list_only)); then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$p")
done
# The package's Build-Depends, as dpkg-checkbuilddeps reads them from packaging/debian/control.
build_deps_missing=0
if [[ "$set_name" == package ]] && { ((${#missing[@]})) ||
  ! (cd "$root/packaging" && dpkg-checkbuilddeps >/dev/null 2>&1); }; then
  build_deps_missing=1
fi

if ((${#missing[@]} == 0 && build_deps_missing == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: installing packages needs root: run it as root, or install sudo; missing: ${missing[*]:-the Build-Depends of packaging/debian/control}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((build_deps_missing)); then
  echo "Installing the Build-Depends of packaging/debian/control"
  "${sudo_cmd[@]}" apt-get build-dep -y -qq --no-install-recommends "$root/packaging"
fi
