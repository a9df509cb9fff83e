#!/usr/bin/env bash
# The layer check itself, over small trees made in a temporary folder: an include that points up
# fails, one listed with its reason passes, a listed include that no longer happens fails, and so do
# a process-wide look-up of the main view model and a folder without a place in the order.
set -euo pipefail
check=${1:?usage: check-layers-cases.sh path/to/check-layers.py}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
expect() { # expect pass|fail NAME TREE
  local want=$1 name=$2 tree=$3 got=pass output
  output=$(python3 "$check" "$tree" 2>&1) || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAIL $name: expected $want, got $got"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
tree() { # tree NAME: a fresh tree with a view model and a navigation service
  local root=$work/$1
  mkdir -p "$root/ui/ViewModels/Services" "$root/ui/Navigation" "$root/core/Imaging" "$root/scripts"
  echo '#include "core/Imaging/ImageModel.h"' > "$root/ui/ViewModels/Services/INavigationService.h"
  echo '#pragma once' > "$root/core/Imaging/ImageModel.h"
  printf '#include "ui/ViewModels/Services/INavigationService.h"\n#include "core/Imaging/ImageModel.h"\n' \
    > "$root/ui/Navigation/NavigationService.cpp"
  echo '#include "ui/ViewModels/Services/INavigationService.h"' > "$root/ui/ViewModels/ToolsViewModel.cpp"
  echo "$root"
}

root=$(tree downward)
expect pass "includes that point down" "$root"

root=$(tree upward)
echo '#include "ui/Navigation/NavigationService.h"' >> "$root/ui/ViewModels/ToolsViewModel.cpp"
expect fail "a view model including a concrete service" "$root"

root=$(tree core-up)
echo '#include "ui/ViewModels/Services/INavigationService.h"' >> "$root/core/Imaging/ImageModel.h"
expect fail "core including the interface layer" "$root"

root=$(tree listed)
echo '  #  include "ui/Navigation/NavigationService.h"' >> "$root/ui/ViewModels/ToolsViewModel.cpp"
echo 'ui/ViewModels/ToolsViewModel.cpp -> ui/Navigation/NavigationService.h: waits for its interface' \
  > "$root/scripts/layer-exceptions.txt"
expect pass "a listed exception" "$root"

root=$(tree no-reason)
echo '#include "ui/Navigation/NavigationService.h"' >> "$root/ui/ViewModels/ToolsViewModel.cpp"
echo 'ui/ViewModels/ToolsViewModel.cpp -> ui/Navigation/NavigationService.h' > "$root/scripts/layer-exceptions.txt"
expect fail "an exception without its reason" "$root"

root=$(tree stale)
echo 'ui/ViewModels/ToolsViewModel.cpp -> ui/Navigation/NavigationService.h: mended since' \
  > "$root/scripts/layer-exceptions.txt"
expect fail "an exception that no longer happens" "$root"

root=$(tree lookup)
echo 'void f() { auto* vm = MainViewModel::instance(); }' >> "$root/ui/Navigation/NavigationService.cpp"
expect fail "a process-wide look-up of the main view model" "$root"

root=$(tree lookup-listed)
echo 'void f() { auto* vm = MainViewModel::instance(); }' >> "$root/ui/Navigation/NavigationService.cpp"
echo 'ui/Navigation/NavigationService.cpp -> MainViewModel::instance(): not handed over yet' \
  > "$root/scripts/layer-exceptions.txt"
expect pass "a listed look-up" "$root"

root=$(tree unplaced)
mkdir -p "$root/ui/Stitching"
echo '#include "ui/ViewModels/Services/INavigationService.h"' > "$root/ui/Stitching/Stitcher.cpp"
expect fail "a folder without a place in the order" "$root"

root=$(tree app-top)
mkdir -p "$root/app"
echo '#include "ui/Navigation/NavigationService.h"' > "$root/app/CompositionRoot.cpp"
expect pass "the composition root including concrete services" "$root"

saving() { # saving NAME: a tree whose PNG and JPEG writers use the shared save headers
  local root
  root=$(tree "$1")
  mkdir -p "$root/core/Saving/Png" "$root/core/Saving/Jpeg" "$root/core/Saving/Optimizers"
  echo '#pragma once' > "$root/core/Saving/SaveLogging.h"
  echo '#include "core/Saving/SaveLogging.h"' > "$root/core/Saving/Png/PngReadBack.cpp"
  echo '#include "core/Saving/SaveLogging.h"' > "$root/core/Saving/Jpeg/JpegReadBack.cpp"
  echo '#include "core/Saving/Png/PngReadBack.h"' > "$root/core/Saving/Optimizers/PngRecompressor.cpp"
  echo "$root"
}

root=$(saving saving-shared)
expect pass "format folders using the shared save headers, the optimisers a format's" "$root"

root=$(saving saving-sideways)
echo '#include "core/Saving/Png/PngReadBack.h"' >> "$root/core/Saving/Jpeg/JpegReadBack.cpp"
expect fail "one format's folder including another's" "$root"

root=$(saving saving-unplaced)
mkdir -p "$root/core/Saving/Gif"
echo '#include "core/Saving/SaveLogging.h"' > "$root/core/Saving/Gif/GifEncoder.cpp"
expect fail "a folder of core/Saving that is neither a format nor the optimisers" "$root"

[[ $failures -eq 0 ]]
