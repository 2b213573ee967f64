#!/usr/bin/env python3
"""Writes the licence notices that go with the Windows build's libraries into one folder:

- Qt-LGPL.txt: Qt's notice, with the Qt version and Debian's changes read from the source it was built from,
  and the names of that source's files, which every release carries;
- one file per third-party part of Qt that went into the build (by Qt's qt_attribution.json files and the
  list of Qt's source files the compiler read), and Qt-3rdparty.txt, the index and acknowledgements;
- <library>.txt for each runtime library of the compiler, from the Debian package that ships it;
- LGPL-3.txt and GPL-3.txt.

Every file ends in .txt, so that it opens on a double click, and has Windows line ends.

Usage: notices.py --qt-source DIR --built-from FILE --template Qt-LGPL.txt.in --out DIR --version VERSION
                  --qt-file NAME [--qt-file NAME ...] RUNTIME_DLL ...
"""
import argparse
import json
import pathlib
import re
import shutil
import subprocess
import sys

class NoticeError(Exception):
    """A source the notices are made from is not what they expect."""


def freetype_acknowledgement(folder):
    """FreeType's licence asks for its line with the year of the FreeType release that is used."""
    header = folder / "include/freetype/freetype.h"
    found = re.search(r"Copyright \(C\) (?:\d{4}-)?(\d{4}) by", header.read_text(encoding="utf-8", errors="replace"))
    if not found:
        raise NoticeError(f"no copyright year in {header}")
    return (f"Portions of this software are copyright © {found.group(1)} The FreeType Project (www.freetype.org). "
            "All rights reserved.")


# Licences that ask for a line in the documentation of a product that contains them.
ACKNOWLEDGEMENTS = {
    "freetype": freetype_acknowledgement,
    "libjpeg": lambda folder: "This software is based in part on the work of the Independent JPEG Group.",
}


def attributions(qt_source):
    """Every entry of Qt's qt_attribution.json files, with the folder its paths are relative to."""
    for path in sorted(qt_source.rglob("qt_attribution.json")):
        relative = path.parent.relative_to(qt_source)
        if relative.parts[:1] in (("tests",), ("examples",)):
            continue
        # Qt's files keep line breaks inside their strings.
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, relative, entry


def is_built(relative, entry, built_from):
    """Whether any file of the entry went into the build."""
    base = (relative / entry["Path"]).as_posix() if "Path" in entry else relative.as_posix()
    names = entry.get("Files", "").split() or [""]
    prefixes = [f"{base}/{name}".rstrip("/") for name in names]
    return any(source == prefix or source.startswith(prefix + "/") for source in built_from for prefix in prefixes)


def windows_text(text):
    return text.replace("\r\n", "\n").rstrip("\n").replace("\n", "\r\n") + "\r\n"


def write(path, text):
    path.write_bytes(windows_text(text).encode("utf-8"))


def licence_texts(folder, entry):
    files = entry.get("LicenseFiles") or entry.get("LicenseFile", "").split()
    return [(folder / name).read_text(encoding="utf-8", errors="replace") for name in files]


def third_party_notices(qt_source, built_from, out):
    index = ["Third-party code in the Qt libraries", "=====================================", ""]
    for folder, relative, entry in attributions(qt_source):
        if not is_built(relative, entry, built_from):
            continue
        part = entry["Id"]
        head = [entry["Name"] + (" " + entry["Version"] if entry.get("Version") else ""),
                f"Licence: {entry['License']}", "", entry.get("Copyright", "").strip()]
        # Public-domain parts have no licence file: their name, licence and copyright are the notice.
        texts = licence_texts(folder, entry)
        write(out / f"Qt-{part}.txt", "\n".join(head) + ("\n\n" + "\n\n".join(texts) if texts else ""))
        index += head[:2] + [f"Its licence: Qt-{part}.txt"]
        if part in ACKNOWLEDGEMENTS:
            index.append(ACKNOWLEDGEMENTS[part](folder / entry.get("Path", "")))
        index.append("")
    write(out / "Qt-3rdparty.txt", "\n".join(index))


def source_package_files(qt_source, debian_version):
    """The .dsc Debian's source was unpacked from, and the files it names, as they lie beside the source."""
    dsc = qt_source.parent / f"qt6-base_{debian_version.split(':')[-1]}.dsc"
    if not dsc.is_file():
        raise NoticeError(f"{dsc} is missing: the release carries Qt's source as Debian publishes it")
    text = dsc.read_text(encoding="utf-8")
    files = re.search(r"^Files:\n((?: .*\n)+)", text, re.MULTILINE)
    if not files:
        raise NoticeError(f"{dsc} lists no files")
    return [dsc.name] + [line.split()[2] for line in files.group(1).splitlines()]


def qt_notice(qt_source, template, qt_files, version, out):
    changelog = qt_source / "debian/changelog"
    heading = re.match(r"qt6-base \(([^)]+)\)", changelog.read_text(encoding="utf-8"))
    if not heading:
        raise NoticeError(f"{changelog} does not start with a qt6-base entry: not Debian's qt6-base source?")
    debian_version = heading.group(1)
    qt_version = debian_version.split("+")[0]
    series = (qt_source / "debian/patches/series").read_text(encoding="utf-8").split("\n")
    patches = [line.strip() for line in series if line.strip() and not line.startswith("#")]
    source_files = source_package_files(qt_source, debian_version)
    text = template.read_text(encoding="utf-8")
    for key, value in {"QT_FILES": ", ".join(qt_files), "QT_VERSION": qt_version, "VERSION": version,
                       "QT_SOURCE_FILES": "\n".join("  " + name for name in source_files), "QT_DSC": source_files[0],
                       "QT_SERIES": ".".join(qt_version.split(".")[:2]), "DEBIAN_VERSION": debian_version,
                       "PATCHES": "\n".join(patches)}.items():
        text = text.replace(f"@{key}@", value)
    write(out / "Qt-LGPL.txt", text)


def runtime_notices(dlls, out):
    """The Debian copyright file of the package each runtime library comes from."""
    for dll in map(pathlib.Path, dlls):
        path = str(dll.resolve())
        owner = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
        # "package[, package...]: path", besides lines about diversions; packages may share a file.
        packages = [package.split(":")[0].strip() for line in owner.stdout.splitlines() if line.endswith(": " + path)
                    for package in line[:-len(": " + path)].split(",")]
        copyrights = [pathlib.Path("/usr/share/doc", package, "copyright") for package in packages]
        copyrights = [copyright for copyright in copyrights if copyright.is_file()]
        if not copyrights:
            raise NoticeError(f"no Debian package with a copyright file ships {path} (dpkg -S: {owner.stdout.strip() or owner.stderr.strip()})")
        copyright = copyrights[0]
        package = copyright.parent.name
        write(out / f"{dll.name}.txt", f"{dll.name}, from Debian's package {package}\n\n"
              + copyright.read_text(encoding="utf-8", errors="replace"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qt-source", type=pathlib.Path, required=True)
    parser.add_argument("--built-from", type=pathlib.Path, required=True)
    parser.add_argument("--template", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--qt-file", action="append", default=[])
    parser.add_argument("--version", required=True, help="komponenty's version, which names its source archive")
    parser.add_argument("runtime", nargs="*")
    arguments = parser.parse_args()

    built_from = set(arguments.built_from.read_text(encoding="utf-8").split("\n")) - {""}
    if not built_from:
        sys.exit(f"notices: {arguments.built_from} lists no source files")
    out = arguments.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    qt_notice(arguments.qt_source, arguments.template, arguments.qt_file, arguments.version, out)
    third_party_notices(arguments.qt_source, built_from, out)
    runtime_notices(arguments.runtime, out)
    for name in ("LGPL-3", "GPL-3"):
        write(out / f"{name}.txt", pathlib.Path("/usr/share/common-licenses", name).read_text(encoding="utf-8"))


if __name__ == "__main__":
    try:
        main()
    except (NoticeError, OSError) as error:
        sys.exit(f"notices: {error}")
