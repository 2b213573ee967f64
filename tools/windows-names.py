#!/usr/bin/python3
"""Reads back the names Windows shows from the built Windows files and compares them with what they
must say, letter for letter: the program's and the setup program's version resources (Explorer's
properties, Task Manager), the Windows Installer package's properties and shortcut, and, after an
install, the Start-menu shortcut and the entry in the list of programs.

Usage: windows-names.py [--version 0.1] [--exe komponenty.exe] [--setup setup.exe] [--msi package.msi]
                        [--shortcut Komponenty.lnk] [--uninstall-entry exported.reg]
Exits 1 with every difference listed.
"""
import argparse
import pathlib
import re
import struct
import subprocess
import sys

import pefile

SHORTCUT_DESCRIPTION = "Základní komponenty uživatelského rozhraní a jejich zdrojový kód"
EXPECTED = {
    "exe": {"FileDescription": "Komponenty: výuková pomůcka", "ProductName": "Komponenty",
            "CompanyName": "komponenty", "OriginalFilename": "komponenty.exe"},
    "setup": {"FileDescription": "Instalace výukové pomůcky Komponenty", "ProductName": "Komponenty",
              "LegalCopyright": "MIT; Qt pod LGPL 3"},
    "msi properties": {"ProductName": "Komponenty", "Manufacturer": "komponenty"},
    "msi shortcut": {"Name": "Komponenty", "Description": SHORTCUT_DESCRIPTION},
    "msi summary": {"Subject": "Komponenty: výuková pomůcka"},
    # The messages of the package's launch conditions, as written in its SQL additions.
    "msi launch conditions": dict(re.findall(
        r"INSERT INTO `LaunchCondition` \(`Condition`, `Description`\) VALUES \('([^']*)', '([^']*)'\)",
        (pathlib.Path(__file__).parent.parent / "packaging/windows/komponenty-msi.sql").read_text(encoding="utf-8"))),
    "shortcut": {"Description": SHORTCUT_DESCRIPTION},
    "uninstall entry": {"DisplayName": "Komponenty", "Publisher": "komponenty"},
}


def version_strings(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
               fixed.FileVersionLS & 0xFFFF)
    strings = {"version numbers": ".".join(map(str, numbers))}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                strings.update({key.decode("utf-8"): value.decode("utf-8") for key, value in table.entries.items()})
    return strings


def msi_table(path, table):
    """The rows of an MSI table as dictionaries, as msiinfo exports them (tab-separated, UTF-8)."""
    lines = subprocess.run(["msiinfo", "export", path, table], capture_output=True, check=True).stdout
    lines = lines.decode("utf-8").split("\r\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def msi_strings(path):
    properties = {row["Property"]: row["Value"] for row in msi_table(path, "Property")}
    shortcut = msi_table(path, "Shortcut")[0]
    name = shortcut["Name"].split("|")[-1]
    summary = subprocess.run(["msiinfo", "suminfo", path], capture_output=True, check=True).stdout.decode("utf-8")
    subject = next((line.split(":", 1)[1].strip() for line in summary.splitlines() if line.startswith("Subject:")), "")
    conditions = {row["Condition"]: row["Description"] for row in msi_table(path, "LaunchCondition")}
    return {"msi properties": properties, "msi shortcut": {"Name": name, "Description": shortcut["Description"]},
            "msi summary": {"Subject": subject}, "msi launch conditions": conditions}


def shortcut_strings(path):
    """The description of a shell link (.lnk), from its StringData."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x01:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x02:  # HasLinkInfo
        at += struct.unpack_from("<I", data, at)[0]
    if not flags & 0x04:  # HasName
        return {"Description": ""}
    count = struct.unpack_from("<H", data, at)[0]
    # Some writers count the terminating NUL too; Windows shows the text up to it.
    if flags & 0x80:  # IsUnicode
        return {"Description": data[at + 2:at + 2 + 2 * count].decode("utf-16-le").split("\0")[0]}
    return {"Description": data[at + 2:at + 2 + count].decode("cp1250").split("\0")[0]}


def uninstall_entry_strings(path):
    """The values of a key exported by reg export (UTF-16 with a mark)."""
    values = {}
    for line in open(path, "rb").read().decode("utf-16").splitlines():
        if line.startswith('"') and '"="' in line:
            name, value = line[1:-1].split('"="', 1)
            values[name] = value.replace("\\\\", "\\")
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe")
    parser.add_argument("--setup")
    parser.add_argument("--msi")
    parser.add_argument("--shortcut")
    parser.add_argument("--uninstall-entry")
    parser.add_argument("--version", help="the version the files must carry, such as 0.1.1")
    arguments = parser.parse_args()
    if arguments.version:
        numbers = (arguments.version.split(".") + ["0"] * 4)[:4]
        for where in ("exe", "setup"):
            EXPECTED[where].update({"version numbers": ".".join(numbers), "FileVersion": arguments.version})
        # All four numbers: Windows Installer compares three, but shows and keeps the fourth.
        EXPECTED["msi properties"]["ProductVersion"] = ".".join(numbers)

    if not EXPECTED["msi launch conditions"]:
        sys.exit("windows-names: no launch condition found in packaging/windows/komponenty-msi.sql")
    found = {}
    if arguments.exe:
        found["exe"] = version_strings(arguments.exe)
    if arguments.setup:
        found["setup"] = version_strings(arguments.setup)
    if arguments.msi:
        found.update(msi_strings(arguments.msi))
    if arguments.shortcut:
        found["shortcut"] = shortcut_strings(arguments.shortcut)
    if arguments.uninstall_entry:
        found["uninstall entry"] = uninstall_entry_strings(arguments.uninstall_entry)

    wrong = [f"{where} {name}: {strings.get(name)!r}, not {EXPECTED[where][name]!r}"
             for where, strings in found.items() for name in EXPECTED[where]
             if strings.get(name) != EXPECTED[where][name]]
    for line in wrong:
        print("windows-names:", line, file=sys.stderr)
    if wrong:
        sys.exit(1)
    print("Names as Windows shows them read right:", ", ".join(found))


if __name__ == "__main__":
    main()
