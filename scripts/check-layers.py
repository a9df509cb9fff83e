#!/usr/bin/env python3
"""Fails when a C++ file includes a header of a layer above its own, or looks the main view model up
process-wide.

The layers, from the bottom up, are LAYERS below (the README's layout table says the same). A file
may include headers of its own folder and of every folder below it. The exceptions still waiting to
be mended are listed in scripts/layer-exceptions.txt, one per line with its reason:

    including/file.cpp -> included/header.h: why it is still there

An entry that no longer matches an include is reported too, so the list only shrinks.

Usage: check-layers.py [SOURCE_ROOT]
"""

import pathlib
import re
import sys

# Bottom first. A folder not listed here fails the check until it gets its place.
LAYERS = [
    "core",
    "core-linux",
    "modules",
    # View models, their service interfaces (ui/ViewModels/Services) and interface state.
    "ui/ViewModels",
    "ui/Localization",
    "ui/OrvixTheme",
    "ui/CustomControls",
    "ui/ImageViewing",
    "ui/Printing",
    "ui/Crop",
    "ui/Annotation",
    "ui/Navigation",
    "ui/Effects",
    "ui/StartUp",
    "ui/Gallery",
    "ui/FileOperations",
    "ui/ToolWindows",
    "ui/Input",
    "ui/Views",
    "app",
]
# Folders with no C++ of their own.
WITHOUT_CODE = {"ui/Assets", "ui/Helpers"}
SCANNED = ["core", "core-linux", "modules", "ui", "app"]
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
INSTANCE_LOOKUP = re.compile(r"\bMainViewModel::instance\s*\(")
INSTANCE_OWNERS = {"ui/ViewModels/MainViewModel.h", "ui/ViewModels/MainViewModel.cpp"}
INSTANCE_TARGET = "MainViewModel::instance()"
# Inside core/Saving each format's folder stands beside the others: it may use the shared headers at
# the top of core/Saving, never another format's folder (nor the optimisers, which sit above them).
SAVING = "core/Saving"
SAVING_FORMATS = {"Png", "Jpeg", "Tiff", "Webp", "Heif", "Jxl"}
SAVING_ABOVE_FORMATS = {"Optimizers"}


def layer_of(path):
    """The layer a root-relative path belongs to, or None outside the checked folders."""
    parts = path.split("/")
    for depth in (2, 1):
        name = "/".join(parts[:depth])
        if name in LAYERS:
            return name
    return None


def saving_folder_of(path):
    """The folder directly below core/Saving that a path sits in ("" at its top), or None elsewhere."""
    if not path.startswith(SAVING + "/"):
        return None
    rest = path[len(SAVING) + 1:].split("/")
    return rest[0] if len(rest) > 1 else ""


def saving_errors(path, included):
    own = saving_folder_of(path)
    target = saving_folder_of(included)
    if own not in SAVING_FORMATS or target in (None, "", own):
        return []
    return [f"{path} includes {included}: the format folders of {SAVING} use only its shared headers at "
            "the top, never another format's or the optimisers' folder"]


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "ui" else parts[0]


def read_exceptions(root):
    exceptions = {}
    listing = root / "scripts" / "layer-exceptions.txt"
    if not listing.exists():
        return exceptions, []
    errors = []
    for number, line in enumerate(listing.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        match = re.match(r"^(\S+)\s*->\s*(\S+):\s+(\S.*)$", line)
        if not match:
            errors.append(f"scripts/layer-exceptions.txt:{number}: expected 'file -> header: reason'")
            continue
        exceptions[(match.group(1), match.group(2))] = number
    return exceptions, errors


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent).resolve()
    exceptions, errors = read_exceptions(root)
    used = set()
    rank = {name: index for index, name in enumerate(LAYERS)}
    unplaced = set()

    for top in SCANNED:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            path = file.relative_to(root).as_posix()
            own = layer_of(path)
            if own is None:
                unplaced.add(folder_of(path))
                continue
            saving = saving_folder_of(path)
            if saving and saving not in SAVING_FORMATS | SAVING_ABOVE_FORMATS:
                unplaced.add(f"{SAVING}/{saving}")
            text = file.read_text(encoding="utf-8", errors="replace")
            for included in INCLUDE.findall(text):
                errors.extend(saving_errors(path, included))
                target = layer_of(included)
                if target is None or rank[target] <= rank[own]:
                    continue
                key = (path, included)
                if key in exceptions:
                    used.add(key)
                    continue
                errors.append(
                    f"{path} includes {included}: {target} sits above {own}; depend on an interface in "
                    "ui/ViewModels/Services (wired in app/CompositionRoot) or move the code down")
            if path not in INSTANCE_OWNERS and INSTANCE_LOOKUP.search(text):
                key = (path, INSTANCE_TARGET)
                if key in exceptions:
                    used.add(key)
                else:
                    errors.append(
                        f"{path} looks the main view model up process-wide ({INSTANCE_TARGET}); "
                        "hand it over instead")

    for folder in sorted(unplaced - WITHOUT_CODE):
        errors.append(f"{folder} has C++ files but no place in the layer order of scripts/check-layers.py"
                      + (" (SAVING_FORMATS or SAVING_ABOVE_FORMATS)" if folder.startswith(SAVING + "/") else ""))
    for key, number in sorted(exceptions.items(), key=lambda item: item[1]):
        if key not in used:
            errors.append(
                f"scripts/layer-exceptions.txt:{number}: {key[0]} -> {key[1]} no longer happens; remove the entry")

    for error in errors:
        print(error)
    if errors:
        print(f"layer check failed: {len(errors)} problem(s)")
        return 1
    print(f"layer check passed ({len(used)} listed exception(s) remain)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
