#!/usr/bin/env bash
# Installs every Debian package Mervane needs to build, test and run.
# Idempotent: when everything is present it only runs dpkg-query and exits.
#   --bench   also installs the tools the benchmarks compare against
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git clang-format
  clang libclang-rt-14-dev
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-image-formats-plugins qt6-qpa-plugins qt6-l10n-tools
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
  qml6-module-qtqml-models qml6-module-qttest qml6-module-qtquick-tooling
  # the dialogs' own file and folder views, where the desktop offers no native dialog
  qml6-module-qt-labs-folderlistmodel
  libgl-dev libegl-dev libxkbcommon-dev libxcb1-dev
  qcoro-qt6-dev
  # imaging
  libmagick++-6.q16-dev libmagickcore-6.q16-6-extra libjxl-dev libraw-dev libexiv2-dev
  librsvg2-dev libarchive-dev libwebp-dev libjpeg62-turbo-dev libpng-dev libtiff-dev
  # AVIF and HEIC outputs with their EXIF, XMP and colour profile (the imaging library's coder drops them)
  libheif-dev
  zlib1g-dev
  # colour profiles that Qt does not convert (CMYK, profiles of lookup tables)
  liblcms2-dev
  # JSON
  libboost1.81-dev libboost-json1.81-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # per-phase wall and CPU times of scripts/measure-ci.sh
  time
  dbus-daemon
  # the fake desktop services of the real-window scenarios
  python3-gi
  # rendering printed PDF pages in the print tests
  poppler-utils
  # an archiver for the external-extraction test
  7zip
  # the Windows layer: cross compiler and Wine for its test suite; desktop-entry and AppStream checks
  g++-mingw-w64-x86-64-posix wine64 desktop-file-utils appstream xdg-utils
  # fonts compiled into the resources; a system font for Chinese text (the start screen's brand
  # title, the Chinese interface), which Roboto lacks
  fonts-roboto-unhinted fonts-wqy-microhei
  # the smoke test: the real program on an X server with a window manager, the default scene graph
  xvfb openbox xdotool wmctrl imagemagick libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # the real-window geometry tests: a panel with a strut (xmessage, xprop)
  x11-utils
  # the EXIF smoke test and the EXIF writer's tests read what the viewer wrote with other EXIF readers
  libimage-exiftool-perl exiv2
  # the file-operations smoke test reads the clipboard as another program would
  xclip
)

if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libjpeg-turbo-progs libvips-tools ffmpeg hyperfine)
  # the pixel harness in ../shared/bench (Xvfb, window manager, X test input, its images) and the
  # viewers it times beside ours
  packages+=(xvfb xdotool x11-utils libx11-dev libxtst-dev openbox dbus-x11 imagemagick)
  packages+=(feh nsxiv eog gwenview geeqie qimgv)
  # EXIF writing is timed beside exiftool; the camera-like test photo gets its tags from exiv2 (both
  # installed above)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
