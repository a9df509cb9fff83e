#!/usr/bin/env python3
"""Checks that the Debian package files under packaging/debian agree with each other and with the
project, without building anything (scripts/build-deb does the build):
  - the changelog's version is the project's version and its date the release date; its source name
    and maintainer are the control file's; the source format fits the version (a Debian revision
    with "3.0 (quilt)", none with "3.0 (native)");
  - debhelper's compatibility level comes from Build-Depends alone; the binary package takes its
    libraries from ${shlibs:Depends} and ${misc:Depends};
  - debian/rules is executable, builds with dh and CMake over Ninja, turns the tests and benchmarks
    off, and passes only switches the project's CMake files define;
  - what scripts/install-deps.sh --run installs is what the package names: every package of
    Build-Depends and Depends is in that set, and every package of that set is named in the control
    file (or is one of the few below, with the reason);
  - copyright is in the machine-readable format, gives a text for every licence it names and names
    every licence it gives a text for in a Files paragraph, holds the program's licence as LICENSE
    words it, gives the AppStream metadata the licence the file itself declares, and names every
    work of NOTICE;
  - every manual page the package installs is there, and names the project's version and release
    date;
  - the desktop entry asks for startup notification;
  - the package takes the exact private ABI of each Qt module whose private headers the program
    includes (`#include <QtQuick/private/...>`, `Qt6::QuickPrivate`), and of the modules those headers
    build on: debian/rules' QT_PRIVATE_ABI_FROM names the libraries of this system that provide it
    (libqt6qml6 provides qt6-declarative-abi (= 6.4.2)), no other, and Depends holds ${qt:PrivateAbi},
    which rules fills from them. Debian's package database says which package holds the headers
    and which library provides their ABI.
With --deb, also checks a built package: its Depends pins each of those ABIs at the version this
system provides (scripts/build-deb runs it).

Usage: check-package-files.py [--deb PACKAGE.deb] SOURCE_DIR
"""

import fnmatch
import os
import re
import subprocess
import sys
from pathlib import Path

# Packages of the run set that the control file does not name, and why they need not be.
RUN_SET_NOT_IN_CONTROL = {
    "build-essential": "implied by every Debian package build",
    "libgl1-mesa-dri": "an OpenGL driver: libglx0 and libegl1, which Qt's GUI library needs, pull it in",
    "libglx-mesa0": "an OpenGL driver: libglx0, which Qt's GUI library needs, pulls it in",
    "libegl-mesa0": "an OpenGL driver: libegl1, which Qt's GUI library needs, pulls it in",
}

faults = []


def fault(text):
    faults.append(text)


def paragraphs(text):
    """The control-file paragraphs of a text: lists of (field, value) with continuation lines joined
    by newlines."""
    result, current, field = [], [], None
    for line in text.splitlines():
        if not line.strip():
            if current:
                result.append(current)
            current, field = [], None
        elif line[0] in " \t" and field is not None:
            current[-1] = (field, current[-1][1] + "\n" + line[1:])
        elif not line.startswith("#"):
            name, _, value = line.partition(":")
            field = name.strip()
            current.append((field, value.strip()))
    if current:
        result.append(current)
    return result


def field(paragraph, name):
    for key, value in paragraph:
        if key.lower() == name.lower():
            return value
    return None


def relation_names(value):
    """The package names of a relation field, alternatives included; substitution variables apart."""
    names = []
    for group in (value or "").replace("\n", " ").split(","):
        for alternative in group.split("|"):
            name = re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", alternative).strip()
            if name:
                names.append(name)
    return names


def cmake_project(source):
    text = (source / "CMakeLists.txt").read_text(encoding="utf-8")
    version = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", text)
    date = re.search(r'set\(MERVANE_RELEASE_DATE\s+"([0-9-]+)"', text)
    return (version.group(1) if version else None), (date.group(1) if date else None)


def cmake_switches(source):
    """Every cache entry the project's CMake files define: options, cache sets, found programs."""
    names = set()
    files = list(source.glob("CMakeLists.txt")) + list(source.glob("*/CMakeLists.txt")) + list(source.glob("cmake/*.cmake"))
    for path in files:
        text = path.read_text(encoding="utf-8")
        names.update(re.findall(r"\boption\(\s*(\w+)", text))
        names.update(re.findall(r"\bset\(\s*(\w+)\s[^)]*\bCACHE\b", text))
        names.update(re.findall(r"\bfind_program\(\s*(\w+)", text))
    return names


def check_changelog(debian, control_source, control_maintainer, project_version, release_date):
    lines = (debian / "changelog").read_text(encoding="utf-8").splitlines()
    head = re.match(r"^(\S+) \(([^)]+)\) [^;]+; urgency=\w+$", lines[0] if lines else "")
    if not head:
        fault(f"changelog: the first line is not an entry's heading: {lines[:1]}")
        return None
    name, version = head.groups()
    if name != control_source:
        fault(f"changelog: source {name}, control: {control_source}")
    upstream = version.rsplit("-", 1)[0] if "-" in version else version
    if upstream.split(":")[-1] != project_version:
        fault(f"changelog: version {version}, the project (CMakeLists.txt): {project_version}")
    trailer = next((l for l in lines if l.startswith(" -- ")), None)
    match = re.match(r"^ -- (.+?)  (\w{3}, \d{1,2} \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4})$", trailer or "")
    if not match:
        fault(f"changelog: no trailer line of the form ' -- NAME <ADDRESS>  DATE': {trailer}")
        return version
    maintainer, date = match.groups()
    if maintainer != control_maintainer:
        fault(f"changelog: signed by {maintainer}, control's Maintainer: {control_maintainer}")
    iso = subprocess.run(["date", "-u", "-d", date, "+%Y-%m-%d"], capture_output=True, text=True).stdout.strip()
    if iso != release_date:
        fault(f"changelog: dated {iso or date}, the release date (MERVANE_RELEASE_DATE): {release_date}")
    return version


def check_source_format(debian, version):
    text = (debian / "source" / "format").read_text(encoding="utf-8").strip() if (debian / "source" / "format").is_file() else ""
    if text == "3.0 (quilt)":
        if version and "-" not in version:
            fault(f"source/format: 3.0 (quilt) needs a Debian revision, the changelog has {version}")
    elif text == "3.0 (native)":
        if version and "-" in version:
            fault(f"source/format: 3.0 (native) takes no Debian revision, the changelog has {version}")
    else:
        fault(f"source/format: {text or 'missing'}, expected 3.0 (quilt) or 3.0 (native)")


def check_rules(source, debian):
    rules = debian / "rules"
    if not os.access(rules, os.X_OK):
        fault("rules: not executable")
    text = rules.read_text(encoding="utf-8")
    if not re.search(r"^\tdh \$@ --buildsystem=cmake\+ninja\b", text, re.M):
        fault("rules: the % target does not run dh $@ --buildsystem=cmake+ninja")
    passed = dict(re.findall(r"-D(\w+)=(\S+)", text))
    for switch in ("MERVANE_BUILD_TESTS", "MERVANE_BUILD_BENCH"):
        if passed.get(switch) != "OFF":
            fault(f"rules: {switch} is not turned OFF")
    known = cmake_switches(source)
    for name in passed:
        if name not in known and not name.startswith("CMAKE_"):
            fault(f"rules: passes -D{name}, which no CMake file of the project defines")


def check_against_run_set(source, build_depends, depends, recommends):
    listed = subprocess.run([str(source / "scripts" / "install-deps.sh"), "--run", "--list"], capture_output=True,
                            text=True, check=True).stdout.split()
    run_set = set(listed)
    for name in build_depends:
        if not name.startswith("debhelper-compat") and name not in run_set:
            fault(f"control: Build-Depends names {name}, which install-deps.sh --run does not install")
    for name in depends:
        if not name.startswith("${") and name not in run_set:
            fault(f"control: Depends names {name}, which install-deps.sh --run does not install")
    named = set(build_depends) | set(depends) | set(recommends)
    for name in listed:
        if name not in named and name not in RUN_SET_NOT_IN_CONTROL:
            fault(f"install-deps.sh --run installs {name}, which the control file does not name")


def normalised(text):
    return " ".join(text.split())


def check_copyright(source, debian):
    parts = paragraphs((debian / "copyright").read_text(encoding="utf-8"))
    header = parts[0] if parts else []
    if field(header, "Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        fault("copyright: the first paragraph has no machine-readable Format field")
    texts = {}
    used = set()
    for part in parts[1:]:
        licence = field(part, "License")
        if licence is None:
            fault(f"copyright: a paragraph without a License field: {part[:1]}")
            continue
        short, _, text = licence.partition("\n")
        if field(part, "Files") is not None:
            used.add(short.strip())
            if text.strip():
                texts[short.strip()] = text
        elif text.strip():
            texts[short.strip()] = text
        else:
            fault(f"copyright: the licence {short} stands without its text")
    for short in sorted(used - set(texts)):
        fault(f"copyright: the licence {short} has no text")
    for short in sorted(set(texts) - used):
        fault(f"copyright: the licence {short} is given, but no Files paragraph names it")
    check_declared_licences(source, parts[1:])
    files_star = next((p for p in parts if field(p, "Files") == "*"), None)
    if files_star is None:
        fault("copyright: no Files: * paragraph")
    else:
        words = (source / "LICENSE").read_text(encoding="utf-8")
        permission = words[words.index("Permission is hereby granted"):] if "Permission is hereby granted" in words else words
        own = field(files_star, "License").partition("\n")[0].strip()
        ours = normalised(texts.get(own, "").replace("\n.\n", "\n"))
        if normalised(permission) != ours.replace(" . ", " "):
            fault(f"copyright: the text of {own} is not the licence in LICENSE")
        holder = re.search(r"Copyright \(c\) (.+)", words)
        if holder and normalised(holder.group(1)) != normalised(field(files_star, "Copyright") or ""):
            fault(f"copyright: Files: * is copyright {field(files_star, 'Copyright')}, LICENSE says {holder.group(1)}")
    notice = (source / "NOTICE").read_text(encoding="utf-8")
    whole = (debian / "copyright").read_text(encoding="utf-8")
    for work in re.findall(r"^\d+\. (\w[\w.]*) \(", notice, re.M):
        if work not in whole:
            fault(f"copyright: does not name {work}, which NOTICE lists")


# SPDX identifiers (as AppStream files give them) whose licence the copyright format names otherwise.
SPDX_TO_COPYRIGHT = {"mit": "expat"}


def licence_of(path, files_parts):
    """The licence the copyright file gives a source path: that of the last Files paragraph whose
    patterns match it, as the format reads them ("*" also across folders)."""
    licence = None
    for part in files_parts:
        patterns = (field(part, "Files") or "").split()
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in patterns):
            licence = field(part, "License").partition("\n")[0].strip()
    return licence


def check_declared_licences(source, parts):
    """Files that declare their own licence are given that licence: the AppStream metadata's
    metadata_license."""
    files_parts = [p for p in parts if field(p, "Files") is not None]
    for metainfo in sorted((source / "packaging").rglob("*.metainfo.xml")):
        declared = re.search(r"<metadata_license>\s*([^<\s]+)\s*</metadata_license>", metainfo.read_text(encoding="utf-8"))
        if not declared:
            continue
        path = metainfo.relative_to(source).as_posix()
        want = declared.group(1).lower()
        given = (licence_of(path, files_parts) or "").lower()
        if SPDX_TO_COPYRIGHT.get(want, want) != SPDX_TO_COPYRIGHT.get(given, given):
            fault(f"copyright: {path} declares its metadata {declared.group(1)}, copyright gives it {given or 'nothing'}")


def check_manual_pages(debian, project_version, release_date):
    for listing in debian.glob("*.manpages"):
        for line in listing.read_text(encoding="utf-8").split():
            # Paths are relative to the source tree, where packaging/debian stands as debian/.
            page = debian / line[len("debian/"):] if line.startswith("debian/") else debian.parent.parent / line
            if not page.is_file():
                fault(f"{listing.name}: {line} is not there")
                continue
            heading = next((l for l in page.read_text(encoding="utf-8").splitlines() if l.startswith(".TH ")), "")
            if f'"{release_date}"' not in heading or f"Mervane {project_version}" not in heading:
                fault(f"{page.name}: the .TH line does not name version {project_version} and date {release_date}: {heading}")


def check_desktop_entry(source):
    entry = (source / "packaging" / "linux" / "org.mervane.Mervane.desktop").read_text(encoding="utf-8")
    if not re.search(r"^StartupNotify=true$", entry, re.M):
        fault("org.mervane.Mervane.desktop: no StartupNotify=true")


# The folders of the program and its modules; the tests' own private headers are not packaged.
PROGRAM_FOLDERS = ["core", "core-linux", "ui", "app", "modules"]


def private_qt_modules(source):
    """{Qt module (QtQuick): [where the program uses its private headers]}."""
    used = {}
    for top in PROGRAM_FOLDERS:
        folder = source / top
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if not path.is_file():
                continue
            where = path.relative_to(source).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            if path.suffix in (".h", ".hpp", ".cpp", ".cc"):
                for module in re.findall(r"^\s*#\s*include\s*<(Qt\w+)/private/", text, re.M):
                    used.setdefault(module, []).append(where)
            elif path.name == "CMakeLists.txt" or path.suffix == ".cmake":
                for module in re.findall(r"\bQt6::(\w+)Private\b", text):
                    used.setdefault("Qt" + module, []).append(where)
    return used


def dpkg_query(*arguments):
    return subprocess.run(["dpkg-query", *arguments], capture_output=True, text=True).stdout


def private_abis(modules):
    """{ABI package (qt6-declarative-abi): (the library that provides it, its version)} that the
    private headers of these modules rely on: the ABI of each source package whose private headers
    they are, and of those their -private-dev packages depend on (Qt Quick's on Qt Core's)."""
    abis = {}
    headers = set()
    for module in sorted(modules):
        owners = dpkg_query("-S", f"/usr/include/*/qt6/{module}/*/{module}/private")
        packages = {line.split(":")[0] for line in owners.splitlines() if ": " in line}
        if not packages:
            fault(f"no package of this system holds the private headers of {module} (the program includes them)")
        headers |= packages
    queue, seen = sorted(headers), set()
    while queue:
        package = queue.pop()
        if package in seen:
            continue
        seen.add(package)
        depends = dpkg_query("-W", "-f=${Depends}", package)
        queue += [name for name in relation_names(depends) if name.endswith("-private-dev")]
    sources = {dpkg_query("-W", "-f=${source:Package}", package).strip() for package in seen}
    installed = dpkg_query("-W", "-f=${Package}\t${source:Package}\t${Provides}\n")
    pinned = set()
    for line in installed.splitlines():
        package, _, rest = line.partition("\t")
        origin, _, provides = rest.partition("\t")
        if origin not in sources:
            continue
        for name, version in re.findall(r"([a-z0-9.+-]+-abi) \(= ([^)]+)\)", provides):
            abis[name] = (package, version)
            pinned.add(origin)
    for origin in sorted(sources - pinned):
        fault(f"no installed package of {origin} provides its private ABI (a ...-abi (= version))")
    return abis


def check_private_abi(source, debian, depends):
    """Returns the ABIs the package must pin: {name: version}."""
    used = private_qt_modules(source)
    abis = private_abis(used) if used else {}
    rules = (debian / "rules").read_text(encoding="utf-8")
    listed = re.search(r"^QT_PRIVATE_ABI_FROM\s*[:?]?=(.*)$", rules, re.M)
    listed = set(listed.group(1).split()) if listed else set()
    providers = {package: name for name, (package, _) in abis.items()}
    uses = "; ".join(f"{module} in {', '.join(sorted(set(where))[:3])}" for module, where in sorted(used.items()))
    for package, name in sorted(providers.items()):
        if package not in listed:
            fault(f"rules: QT_PRIVATE_ABI_FROM does not name {package}, which provides {name}: the program "
                  f"uses private Qt headers ({uses})")
    for package in sorted(listed - set(providers)):
        fault(f"rules: QT_PRIVATE_ABI_FROM names {package}, whose private ABI no private header the program "
              f"includes needs")
    if abis or listed:
        if "${qt:PrivateAbi}" not in depends:
            fault("control: Depends lacks ${qt:PrivateAbi}, the private Qt ABI the program was built with")
        if not re.search(r"^\tdh_gencontrol\b.*-Vqt:PrivateAbi=", rules, re.M):
            fault("rules: dh_gencontrol is not given qt:PrivateAbi")
    elif "${qt:PrivateAbi}" in depends:
        fault("control: Depends holds ${qt:PrivateAbi}, but the program includes no private Qt header")
    return {name: version for name, (_, version) in abis.items()}


def check_built_package(package, pins):
    text = subprocess.run(["dpkg-deb", "-f", str(package), "Depends"], capture_output=True, text=True).stdout
    relations = [" ".join(group.split()) for group in text.replace("\n", " ").split(",")]
    for name, version in sorted(pins.items()):
        if f"{name} (= {version})" not in relations:
            fault(f"{package.name}: Depends does not pin {name} (= {version}), the private ABI it was built "
                  f"against: {text.strip()}")


def main():
    arguments = sys.argv[1:]
    built = None
    if arguments[:1] == ["--deb"] and len(arguments) >= 2:
        built = Path(arguments[1])
        arguments = arguments[2:]
    if len(arguments) != 1:
        sys.exit(__doc__)
    source = Path(arguments[0])
    debian = source / "packaging" / "debian"
    parts = paragraphs((debian / "control").read_text(encoding="utf-8"))
    source_part = parts[0] if parts else []
    binary = next((p for p in parts[1:] if field(p, "Package") == "mervane"), [])
    if not binary:
        fault("control: no binary package mervane")
    build_depends = relation_names(field(source_part, "Build-Depends"))
    depends = relation_names(field(binary, "Depends"))
    recommends = relation_names(field(binary, "Recommends"))

    if (debian / "compat").exists():
        fault("compat: debhelper's level is set twice (debian/compat and Build-Depends)")
    compat = re.search(r"debhelper-compat \(= (\d+)\)", field(source_part, "Build-Depends") or "")
    if not compat:
        fault("control: Build-Depends does not set debhelper-compat (= N)")
    for variable in ("${shlibs:Depends}", "${misc:Depends}"):
        if variable not in depends:
            fault(f"control: Depends lacks {variable}")

    project_version, release_date = cmake_project(source)
    version = check_changelog(debian, field(source_part, "Source"), field(source_part, "Maintainer"),
                              project_version, release_date)
    check_source_format(debian, version)
    check_rules(source, debian)
    check_against_run_set(source, build_depends, depends, recommends)
    check_copyright(source, debian)
    check_manual_pages(debian, project_version, release_date)
    check_desktop_entry(source)
    pins = check_private_abi(source, debian, depends)
    if built is not None:
        check_built_package(built, pins)

    for text in faults:
        print(text)
    if faults:
        sys.exit(1)
    pinned = ", ".join(f"{name} (= {v})" for name, v in sorted(pins.items())) or "no private Qt ABI"
    print(f"packaging/debian agrees with the project (mervane {version}, debhelper {compat.group(1)}, {pinned})"
          + (f"; {built.name} pins it" if built is not None else ""))


if __name__ == "__main__":
    main()
