#!/usr/bin/env python3
"""Installs the Windows build into an empty folder and checks that every library in the installed
files has its licence notice beside it:
- each Qt library and plugin is named in licences/Qt-LGPL.txt, with the Qt version it was built from;
- each other library (the compiler's runtime) has licences/<library>.txt;
- each third-party library bundled in Qt's source (src/3rdparty/<name>) that the compiler read while
  building Qt has a notice holding its licence text, and FreeType's and the IJG's acknowledgements
  stand in the index;
- every notice opens on a double click: its name ends in .txt.

Usage: windows_notices.py BUILD_DIR QT_SOURCE_DIR BUILT_FROM_LIST
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

build, qt_source, built_from_list = map(pathlib.Path, sys.argv[1:4])


def words(text):
    """The text with every run of blanks and line ends as one blank."""
    return " ".join(text.split())



problems = []

with tempfile.TemporaryDirectory() as folder:
    installed = pathlib.Path(folder)
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(installed)], check=True, capture_output=True)
    licences = installed / "licences"
    notices = {path.name: path.read_text(encoding="utf-8", errors="replace") for path in licences.iterdir()}

    for path in sorted(installed.rglob("*")):
        if path.is_file() and path.suffix.lower() != ".txt" and (path.parent == licences or path.stem == "LICENSE"):
            problems.append(f"{path.relative_to(installed)} does not open on a double click")

    qt_notice = notices.get("Qt-LGPL.txt", "")
    debian_version = re.match(r"qt6-base \(([^)]+)\)", (qt_source / "debian/changelog").read_text()).group(1)
    if debian_version not in qt_notice or debian_version.split("+")[0] not in qt_notice:
        problems.append(f"Qt-LGPL.txt does not name the Qt it was built from ({debian_version})")
    # The source as Debian publishes it, which every release folder carries: the .dsc and its tarballs.
    dsc = qt_source.parent / f"qt6-base_{debian_version}.dsc"
    source_files = [dsc.name] + re.findall(r"^ \S+ \d+ (\S+)$", dsc.read_text(), re.MULTILINE)
    for name in source_files:
        if name not in qt_notice:
            problems.append(f"Qt-LGPL.txt does not name {name}, a file of the Qt source it was built from")
    if "on request" in qt_notice:
        problems.append("Qt-LGPL.txt still offers the source on request instead of naming its files")
    for library in sorted(installed.rglob("*.dll")):
        name = str(library.relative_to(installed)).replace("/", "\\")
        if library.name.startswith("Qt6") or library.parent != installed:
            if name not in qt_notice:
                problems.append(f"{name} is not named in Qt-LGPL.txt")
        elif f"{library.name}.txt" not in notices:
            problems.append(f"{name} has no notice licences/{library.name}.txt")

    built_from = set(built_from_list.read_text().split())
    index = notices.get("Qt-3rdparty.txt", "")
    for attribution in sorted((qt_source / "src/3rdparty").glob("*/qt_attribution.json")):
        bundled = attribution.parent.relative_to(qt_source).as_posix() + "/"
        if not any(source.startswith(bundled) for source in built_from):
            continue
        entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
        entries = entries if isinstance(entries, list) else [entries]
        # The library's own entries (not those of parts in subfolders or single files): each licence
        # text whole, or for public-domain code without one, its copyright line.
        own = [entry for entry in entries if "Path" not in entry and "Files" not in entry]
        texts = [(attribution.parent / name).read_text(encoding="utf-8", errors="replace")
                 for entry in own for name in entry.get("LicenseFiles", entry.get("LicenseFile", "").split())]
        texts += [entry.get("Copyright", "") for entry in own if "LicenseFile" not in entry and "LicenseFiles" not in entry]
        for text in filter(str.strip, texts):
            if not any(words(text) in words(notice) for notice in notices.values()):
                problems.append(f"{bundled} is built into Qt, and no notice holds its licence ({text.split(chr(10))[0][:60]})")
        if bundled == "src/3rdparty/freetype/":
            # With the year of the FreeType release built, as its licence asks.
            header = (attribution.parent / "include/freetype/freetype.h").read_text(encoding="utf-8", errors="replace")
            year = re.search(r"Copyright \(C\) (?:\d{4}-)?(\d{4}) by", header).group(1)
            if f"copyright © {year} The FreeType Project" not in index:
                problems.append(f"Qt-3rdparty.txt lacks FreeType's acknowledgement with the year {year}")
        if bundled == "src/3rdparty/libjpeg/" and "Independent JPEG Group" not in index:
            problems.append("Qt-3rdparty.txt lacks the Independent JPEG Group's acknowledgement")

for problem in problems:
    print("FAIL:", problem)
print(f"{'no' if not problems else len(problems)} notices missing")
sys.exit(1 if problems else 0)
