#!/usr/bin/env bash
# Tries the Windows packages under Wine on a display of its own, as an administrator, a teacher and a
# learner would:
# - the folders the setup program refuses (a system folder, one below a folder open to everyone, a
#   junction and a folder below one, someone else's files) and a helper that cannot start: each with
#   its Czech message and exit code 2, nothing changed; the helper windowless;
# - the setup program into a folder outside Program Files (/D=): the folder gets Program Files' access
#   list and the folder made above it is made with it (the helper's calls are read from Wine's trace),
#   and a folder it cannot secure stops the installation; a newer build with one file fewer over it,
#   with a planted uninstall.exe in the folder: the earlier installation's contents made right, nothing
#   run from there, the same folder, exactly its own files; an uninstall from a script that waits (_?=):
#   nothing left;
# - the setup program installed, started by its Start-menu shortcut, "Zobrazit zdrojový kód" ticked,
#   Label1 clicked and its source text seen, closed, uninstalled: nothing left;
# - the two packages against each other: each refuses to install over the other's installation, with
#   its Czech message, nothing changed;
# - the Windows Installer package: refusing a system folder and a junction; into a custom INSTALLDIR
#   (its access list applied), a repair that does not run the helper, a newer package into the same
#   folder, an older one refused, a rebuilt one of the same version replacing it (one entry in the list
#   of programs); installed by default, started from its shortcut, removed: nothing left;
# - both packages refusing Windows 7 (winecfg /v win7), with their Czech messages;
# - a release signed with a throwaway certificate: every program, library and package verifies, and
#   so does the uninstaller the signed setup program writes; the unsigned default carries no signature;
# - the zip: unpacked under a user folder with Czech letters and spaces, started there, its text shown.
# The names the shortcut and the list of programs show are read back (tools/windows-names.py).
# Prints the start-up time and the pixel-noise rate, and the same two figures of the Linux build
# measured the same way on the same display; leaves screenshots in build-windows/screens/.
# Called by tools/windows.sh; needs its Wine prefix ($WINEPREFIX), the build's installed files in
# OUT/stage and the packages' helper in OUT/helpers.
#
# Usage: tools/windows-try.sh OUT VERSION [seconds of noise to measure]
set -euo pipefail
self=$(realpath "$0")
out=$(realpath "$1")
version=$2
seconds=${3:-10}
setup=$out/komponenty-$version-setup.exe
msi=$out/komponenty-$version.msi
zip=$out/komponenty-$version-windows.zip
cd "$(dirname "$self")/.."
. tools/lib.sh
. bench/pixel-noise.sh
export WINEPREFIX=$wine_prefix
export WINEDEBUG=-all
# Wine converts names and arguments by the locale: Czech letters need a UTF-8 one.
export LC_ALL=cs_CZ.UTF-8

# The rest runs on a display of its own, with a window manager for real window frames.
if [ -z "${KOMPONENTY_ON_XVFB:-}" ]; then
    bash tools/setup.sh xdotool imagemagick wine wine64 unzip python3 python3-pefile \
        gcc-mingw-w64-x86-64-posix osslsigncode openssl
    build_preset release komponenty
    on_a_display_of_its_own 1024x768 "$out" "$version" "$seconds"
fi
# One run of the prefix at a time. Then a Wine server left from before, which would keep a display that
# is gone, is the last run's.
hold_wine_prefix
wineserver -k 2>/dev/null || true
start_window_manager
screens=$out/screens
mkdir -p "$screens"
# Wine presents the Windows the program needs; the trial presents Windows 7 for a while.
wine winecfg /v win10
# (A drive letter W: is mapped onto C:\windows for a few rows below; never left behind.)
mapped_drive=$WINEPREFIX/dosdevices/w:
rm -f "$mapped_drive"
trap 'kill "$window_manager" ${linux_app:-} 2>/dev/null || true; wine winecfg /v win10 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "${work:-}" "$mapped_drive"' EXIT

fail() { echo "windows-try: $*" >&2; exit 1; }
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Komponenty"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Komponenty.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\komponenty'
work=$(mktemp -d)

# The files in a folder, one relative path a line.
files_in() { (cd "$1" && find . -type f | LC_ALL=C sort); }

# Runs a Windows command line as cmd reads it, quotes and all: "/D=" and "_?=" must come last and
# unquoted, spaces and all, which Wine's own quoting of arguments would spoil. Returns its exit code.
windows_command() { KOMPONENTY_COMMAND=$1 wine cmd /c %KOMPONENTY_COMMAND%; }

# A text as Wine's traces write it: printable ASCII as it is, backslashes doubled, other letters \xxxx.
wine_text() {
    /usr/bin/python3 -c 'import sys; print("".join("\\\\" if c == "\\" else c if " " <= c <= "~" else "\\%04x" % ord(c) for c in sys.argv[1]))' "$1"
}

# What the folder-access helper did, as Wine's trace of files (+file,+ntdll) shows it (Wine itself keeps
# no list to read back). The trace of a run is wanted in "$work/trace.txt" from: WINEDEBUG=$helper_trace.
helper_trace=+file,+ntdll

# Whether the owner and list were set on a file or folder through a handle opened on it as itself (not
# through a link: the attributes 0x2200000 are backup semantics and open-reparse-point), with the flags
# given: 0x80000005 the folder's own, protected from above; 0x20000005 as inherited, for what is in it.
set_through() { # trace, path as Windows names it, flags
    # (The name through the environment: awk -v would read its backslashes as escapes.)
    name=$(wine_text "$2") flags=$3 awk '
        BEGIN { name = ENVIRON["name"]; flags = ENVIRON["flags"] }
        { thread = substr($0, 1, 4) }
        index($0, ":trace:file:CreateFileW L\"" name "\" ") && / attributes 0x2200000$/ { opening[thread] = 1; next }
        /:trace:file:CreateFileW returning / && (thread in opening) {
            delete opening[thread]
            handle = $NF; sub(/^0+/, "", handle); opened[thread] = "0x" tolower(handle); next
        }
        /:trace:ntdll:NtSetSecurityObject / && (thread in opened) && $2 == opened[thread] && $3 == flags { found = 1; exit }
        END { exit !found }' "$1"
}

# The helper gave the folder (as Windows names it) Program Files' access list, and every folder above
# it that it made had that list from the moment it was made (NtCreateFile with a security descriptor).
secured() { # trace, folder, the folders made above it
    set_through "$1" "$2" 0x80000005 ||
        fail "the installer did not give $2 its access list (no NtSetSecurityObject through a handle of its own)"
    local made
    for made in "$2" "${@:3}"; do
        grep -aF ":trace:file:NtCreateFile " "$1" | grep -aF "name=L\"\\\\??\\\\$(wine_text "$made")\" " |
            grep -a " disp=2 " | grep -avqF "sec=(nil)" || fail "$made was not made with its access list from the start"
    done
}

# A value of the registry as it was written, whatever the code pages: from reg's export, in UTF-16.
registry_value() { # key, value's name
    rm -f "$work/value.reg"
    wine reg export "$1" "$(winepath -w "$work/value.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f utf-16 -t utf-8 "$work/value.reg" | tr -d '\r' | sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p" | sed 's/\\\\/\\/g'
}

# Entries named Komponenty in the system's list of programs.
entries() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
        grep -c 'DisplayName.*REG_SZ.*Komponenty' || true
}

# Waits for an uninstaller, which runs from a copy of itself and may still be deleting.
gone() {
    for _ in $(seq 100); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    fail "left behind: $(find "$1" | head -n 5 | tr '\n' ' ')"
}

nothing_left() { # folder
    gone "$1"
    [ ! -e "$shortcut" ] || fail "the Start-menu shortcut was left behind"
    wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the entry in the list of programs was left behind"
    wine reg query 'HKLM\Software\komponenty' >/dev/null 2>&1 && fail "the program's own registry key was left behind"
    [ "$(entries)" -eq 0 ] || fail "an entry Komponenty is left in the list of programs"
    return 0
}

# Removes the setup program's installation from a script as README says: the uninstaller run in place
# (_?=), which returns only when it is done, then its own file and the folder.
uninstall_and_wait() { # folder as Windows names it, the same on this side
    windows_command "\"$1\\uninstall.exe\" /S _?=$1" || fail "the uninstaller failed"
    diff <(echo ./uninstall.exe) <(files_in "$2") >/dev/null ||
        fail "the uninstaller returned before it was done: $(files_in "$2" | head -n 5 | tr '\n' ' ')"
    rm "$2/uninstall.exe"
    rmdir "$2"
    nothing_left "$2"
}

# The source pane shows text: enough dark pixels in it (an empty pane, or one covered by an error box, has none).
text_shown() {
    local dark
    dark=$(import -window "$window" -crop "$(place pane crop)" +repage png:- | convert - -colorspace gray -threshold 50% txt:- |
        grep -c '#000000' || true)
    [ "$dark" -gt 500 ] || fail "$1: the source pane shows no text"
}

close_window() {
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the program did not end when its window was closed"
}

# An installation msiexec refuses: it installs nothing, for the launch condition given (Wine's trace
# tells which; its message is the package's, read back letter by letter by tools/windows-names.py).
msi_refused() { # package, condition, what is refused
    local code=0
    WINEDEBUG=+msi wine msiexec /i "Z:$1" /qn 2>"$work/trace.txt" || code=$?
    wineserver -w
    [ "$code" -ne 0 ] || fail "$3: msiexec installed it"
    grep -aqF "MSI_EvaluateConditionW 0 <- L\"$2\"" "$work/trace.txt" || fail "$3: not refused for \"$2\""
}

# A setup program that refuses to install: silently with a failing exit code, and, run as a teacher
# would, with the message given (its first sentence), read from Wine's trace of the message box.
setup_refused() { # setup program, message, what is refused
    local code=0 box
    wine "$1" /S || code=$?
    wineserver -w
    [ "$code" -ne 0 ] || fail "$3: the setup program installed silently"
    WINEDEBUG=+msgbox wine "$1" 2>"$work/trace.txt" &
    local setup_run=$!
    box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Instalace Komponenty' | head -n 1) ||
        fail "$3: no message box"
    sleep 1
    xdotool windowactivate --sync "$box" key Return
    wait "$setup_run" || true
    wineserver -w
    grep -aqF "MSGBOX_OnInit L\"$(wine_text "$2")" "$work/trace.txt" || fail "$3: the setup program did not say \"$2\""
}

# A folder's files and folders two levels deep with their Unix modes, which under Wine stand for the
# access lists: what a refused installation must leave as it was.
place_state() { (cd "$1" && find . -maxdepth 2 -printf '%p %m %s\n' | LC_ALL=C sort); }

# A folder the setup program refuses: silently with exit code 2, and, run as a teacher would (through
# the licence and folder pages with Enter), with the message given, which names the folder (read from
# Wine's trace of the message box); nothing installed, the place watched left as it was.
setup_refuses_folder() { # folder given with /D=, the message's first words, what is refused, a place to watch
    local code=0 before box
    before=$(place_state "$4")
    windows_command "\"$(winepath -w "$setup")\" /S /D=$1" || code=$?
    wineserver -w
    [ "$code" -eq 2 ] || fail "$3: the setup program ended with $code, not 2"
    KOMPONENTY_COMMAND="\"$(winepath -w "$setup")\" /D=$1" WINEDEBUG=+msgbox wine cmd /c %KOMPONENTY_COMMAND% 2>"$work/trace.txt" &
    local setup_run=$!
    for _ in $(seq 60); do
        kill -0 "$setup_run" 2>/dev/null || break
        box=$(xdotool search --onlyvisible --name '^Instalace Komponenty' 2>/dev/null | head -n 1) || true
        [ -z "$box" ] || xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
        sleep 1
    done
    kill -0 "$setup_run" 2>/dev/null && fail "$3: the setup program did not end after its message"
    wineserver -w
    grep -aqF "MSGBOX_OnInit L\"$(wine_text "$2")" "$work/trace.txt" || fail "$3: the setup program did not say \"$2\""
    [ "$(place_state "$4")" = "$before" ] || fail "$3: $4 changed"
    nothing_left "$installed"
}

# A program for the Windows subsystem (2), not the console's (3).
windowless() {
    /usr/bin/python3 -c 'import pefile, sys; sys.exit(pefile.PE(sys.argv[1], fast_load=True).OPTIONAL_HEADER.Subsystem != 2)' "$1" ||
        fail "$1 is a console program"
}

# A newer build with one file fewer, and the same version packed once more (a new product code).
newer_version=$version.1
cp -r "$out/stage" "$work/newer-stage"
rm "$work/newer-stage/licences/GPL-3.txt"
bash tools/windows-package.sh "$work/newer-stage" "$out/helpers" "$newer_version" "$work/newer" >/dev/null
bash tools/windows-package.sh "$work/newer-stage" "$out/helpers" "$newer_version" "$work/rebuilt" >/dev/null
newer_setup=$work/newer/komponenty-$newer_version-setup.exe
newer_msi=$work/newer/komponenty-$newer_version.msi
rebuilt_msi=$work/rebuilt/komponenty-$newer_version.msi

echo "A folder the helper cannot secure stops the setup program: nothing installed, nothing made"
# A name longer than a file system takes (255 letters): the helper fails to make the folder.
too_long=$(printf 'a%.0s' $(seq 300))
code=0
windows_command "\"$(winepath -w "$setup")\" /S /D=C:\\Výuka\\$too_long" || code=$?
wineserver -w
[ "$code" -ne 0 ] || fail "the setup program went on when the folder could not be secured"
# (Under the trial's Wine the helper's removal of what it made was seen to land a moment after the
# setup program ended, twice in four runs: waited for, as an uninstaller's is.)
gone "$drive_c/Výuka"
nothing_left "$installed"

echo "Folders the setup program refuses, as a teacher meets them: the Czech message, exit code 2, nothing changed"
# What a pupil without administrator rights can prepare: a folder open to everyone (Wine shows a Unix
# mode 777 as Everyone: Modify), a junction (under Wine, the host's symbolic link), a folder of their own files.
mkdir -p "$drive_c/Sdílená" "$drive_c/Cíl" "$drive_c/Cizí"
chmod 777 "$drive_c/Sdílená"
ln -sfn "$drive_c/Cíl" "$drive_c/Odkaz"
echo "poznámky" >"$drive_c/Cizí/poznámky.txt"
setup_refuses_folder 'C:\Windows' 'Složka C:\windows je systémová složka Windows' "C:\Windows" "$drive_c/windows"
setup_refuses_folder 'C:\users\Public' 'Složka C:\users\Public je systémová složka Windows' "the public profile" "$drive_c/users/Public"
setup_refuses_folder 'C:\Sdílená\Komponenty' 'Přístupová práva složky C:\Sdílená dovolují i jiným uživatelům' \
    "a folder below one open to users" "$drive_c/Sdílená"
setup_refuses_folder 'C:\Odkaz' 'Složka C:\Odkaz je odkaz' "a junction" "$drive_c/Cíl"
setup_refuses_folder 'C:\Odkaz\Komponenty' 'Složka C:\Odkaz je odkaz' "a folder below a junction" "$drive_c/Cíl"
setup_refuses_folder 'C:\Cizí' 'Složka C:\Cizí není prázdná a nejsou v ní dřívější Komponenty' \
    "someone else's folder" "$drive_c/Cizí"

echo "Folders the setup program refuses however they are written, named as Windows resolves them"
# Under Wine a drive letter mapped onto a folder is a symbolic link among the prefix's drives; it makes
# Wine name C:\windows by that letter, so it is there only for these rows.
ln -sfn ../drive_c/windows "$mapped_drive"
inside_windows='leží uvnitř vlastní složky Windows'
while IFS='|' read -r given message what; do
    setup_refuses_folder "$given" "$message" "$what" "$drive_c/windows"
done <<'ROWS'
C:\Windows\Komponenty|Složka C:\windows\Komponenty leží uvnitř vlastní složky Windows|a folder in C:\Windows
C:\users\Public\Komponenty|Složka C:\users\Public\Komponenty leží uvnitř vlastní složky Windows|a folder in the public profile
W:\Komponenty|Složka C:\windows\Komponenty leží uvnitř vlastní složky Windows|a folder on a drive mapped onto C:\Windows
W:\|Složka C:\windows je systémová složka Windows|the root of a drive mapped onto C:\Windows
\\?\C:\Windows|Složka C:\windows je systémová složka Windows|\\?\C:\Windows
\\.\C:\Windows|Složka C:\windows je systémová složka Windows|\\.\C:\Windows
\\?\C:\users\Public|Složka C:\users\Public je systémová složka Windows|\\?\C:\users\Public
C:\|Složka C:\ je kořenová složka disku|a drive's root
ROWS
rm "$mapped_drive"

echo "A folder written with \\\\?\\, .. and an 8.3 name: installed into and recorded as the folder it names"
short_program_files=$(winepath -s 'C:\Program Files')
[ "$short_program_files" != 'C:\Program Files' ] || fail "Wine gave Program Files no short name"
written_otherwise="\\\\?\\$short_program_files\\Jiná\\..\\Komponenty"
windows_command "\"$(winepath -w "$setup")\" /S /D=$written_otherwise" || fail "the setup program refused $written_otherwise"
wineserver -w
[ -f "$installed/komponenty.exe" ] || fail "the setup program did not install into C:\Program Files\Komponenty"
for value in 'InstallLocation=C:\Program Files\Komponenty' 'DisplayIcon=C:\Program Files\Komponenty\komponenty.exe'; do
    [ "$(registry_value "$uninstall_key" "${value%%=*}")" = "${value#*=}" ] ||
        fail "the installation's ${value%%=*} is $(registry_value "$uninstall_key" "${value%%=*}"), not ${value#*=}"
done
uninstall_and_wait 'C:\Program Files\Komponenty' "$installed"

echo "A helper that cannot start (an antivirus, AppLocker) stops the setup program with its own message"
mkdir -p "$work/blocked-helpers"
echo "blocked" >"$work/blocked-helpers/komponenty-folder-access.exe"
cp "$out/helpers/komponenty-install-folder-check.dll" "$work/blocked-helpers/"
bash tools/windows-package.sh "$out/stage" "$work/blocked-helpers" "$version" "$work/blocked" >/dev/null
setup="$work/blocked/komponenty-$version-setup.exe" setup_refuses_folder 'C:\Nová' \
    'Pomocný program instalace komponenty-folder-access.exe se nepodařilo spustit' "a blocked helper" "$drive_c/Cíl"
[ ! -e "$drive_c/Nová" ] || fail "the setup program with a blocked helper made C:\Nová"

echo "The folder-access helper is windowless: run as SYSTEM, it opens no console on the user's desktop"
windowless "$out/helpers/komponenty-folder-access.exe"
msiinfo extract "$msi" Binary.FolderAccess >"$work/folder-access-from-msi.exe"
windowless "$work/folder-access-from-msi.exe"

echo "The setup program into a folder outside Program Files (/D=): it and the folder made above it get Program Files' access list"
chosen_windows='C:\Výuka\Komponenty školy'
chosen="$drive_c/Výuka/Komponenty školy"
WINEDEBUG=$helper_trace windows_command "\"$(winepath -w "$setup")\" /S /D=$chosen_windows" 2>"$work/trace.txt"
wineserver -w
[ -f "$chosen/komponenty.exe" ] || fail "the setup program did not install into the folder given with /D="
secured "$work/trace.txt" "$chosen_windows" 'C:\Výuka'

echo "Upgrading over a planted uninstaller: nothing of the installed folder runs, exactly the newer files stay"
# What a pupil could leave where the earlier version's uninstaller was, were the folder open to pupils.
cat >"$work/planted.c" <<'PLANTED'
#include <stdio.h>
int main(void)
{
    FILE* marker = fopen("C:\\planted-uninstaller-ran.txt", "w");
    if (marker)
        fclose(marker);
    return 0;
}
PLANTED
x86_64-w64-mingw32-gcc-posix -o "$work/planted.exe" "$work/planted.c"
cp "$work/planted.exe" "$chosen/uninstall.exe"
WINEDEBUG=$helper_trace wine "$newer_setup" /S 2>"$work/trace.txt"
wineserver -w
[ ! -e "$drive_c/planted-uninstaller-ran.txt" ] || fail "the upgrade ran the uninstall.exe it found in the installed folder"
# The earlier installation is made right whole before anything is copied: also what a pupil put there.
for inside in uninstall.exe platforms 'platforms\qwindows.dll' komponenty.exe; do
    set_through "$work/trace.txt" "$chosen_windows\\$inside" 0x20000005 ||
        fail "the upgrade did not give $inside in the earlier installation its owner and inherited list"
done
diff <( (files_in "$work/newer-stage"; echo ./uninstall.exe) | LC_ALL=C sort) <(files_in "$chosen") ||
    fail "after the upgrade the folder does not hold exactly the newer version's files (above: < missing, > left over)"
cmp -s "$work/planted.exe" "$chosen/uninstall.exe" && fail "the planted uninstall.exe is still there"
wine reg query "$uninstall_key" /v DisplayVersion | grep -q "$newer_version" || fail "the list of programs does not show $newer_version"

echo "Uninstalling from a script that waits for the uninstaller (_?=)"
uninstall_and_wait "$chosen_windows" "$chosen"
rm -rf "$drive_c/Výuka" # the folder above the chosen one, made by the installer as it would be on Windows

echo "An upgrade into another folder deletes nothing through an earlier folder that has become a junction"
wine "$setup" /S '/D=C:\Výuka\Stará'
wineserver -w
mv "$drive_c/Výuka/Stará" "$drive_c/Výuka/Přesunutá"
mkdir -p "$drive_c/Jinde"
cp "$out/stage/komponenty.exe" "$drive_c/Jinde/komponenty.exe" # what the recorded names would delete
ln -sfn "$drive_c/Jinde" "$drive_c/Výuka/Stará"
before=$(place_state "$drive_c/Jinde")
code=0
windows_command "\"$(winepath -w "$setup")\" /S /D=C:\Výuka\Nová" || code=$?
wineserver -w
[ "$code" -eq 2 ] || fail "the upgrade went on with the earlier folder a junction (exit code $code)"
[ "$(place_state "$drive_c/Jinde")" = "$before" ] || fail "the upgrade deleted files through the earlier folder's junction"
rm "$drive_c/Výuka/Stará"
mv "$drive_c/Výuka/Přesunutá" "$drive_c/Výuka/Stará"
uninstall_and_wait 'C:\Výuka\Stará' "$drive_c/Výuka/Stará"
rm -rf "$drive_c/Výuka" "$drive_c/Jinde"

echo "Installing silently"
wine "$setup" /S
wineserver -w
[ -f "$installed/komponenty.exe" ] || fail "komponenty.exe was not installed"
[ -f "$installed/t16_zadani.txt" ] || fail "the text files are not beside the program"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "not in the system's list of programs"
wine reg export "$uninstall_key" "Z:$work/uninstall-entry.reg" >/dev/null 2>&1
/usr/bin/python3 tools/windows-names.py --shortcut "$shortcut" --uninstall-entry "$work/uninstall-entry.reg"

# Waits for the program's window to be shown, then prints the time since started (date +%s%N).
window_after() {
    local started=$1
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "Základní komponenty" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window did not appear"
    startup_ms=$(( ($(date +%s%N) - started) / 1000000 ))
}

echo "Starting from the Start-menu shortcut"
started=$(date +%s%N)
wine start /wait "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Komponenty.lnk" &
launcher=$!
window_after "$started"
wine_startup_ms=$startup_ms
sleep 2
import -window root "$screens/started.png"
wine_noise=$(noise_rate "$window" "$seconds" "$screens/noise.png") || true

echo "Showing the source of Label1"
memo_before=$(import -window "$window" -crop "$(place pane crop)" +repage png:- | md5sum)
xdotool mousemove --window "$window" $(place switch middle) click 1
sleep 0.5
xdotool mousemove --window "$window" $(place label1 middle) click 1
sleep 1
import -window root "$screens/source-shown.png"
memo_after=$(import -window "$window" -crop "$(place pane crop)" +repage png:- | md5sum)
[ "$memo_before" != "$memo_after" ] || fail "the source pane did not change after clicking Label1"

echo "Closing the window"
close_window "$launcher"

echo "Uninstalling from a script that waits"
uninstall_and_wait 'C:\Program Files\Komponenty' "$installed"

echo "The setup program's installation: the MSI refuses to install over it, nothing changed"
wine "$setup" /S
wineserver -w
msi_refused "$msi" "Installed OR NOT SETUPPROGRAMFOUND" "the MSI over the setup program's installation"
diff <( (files_in "$out/stage"; echo ./uninstall.exe) | LC_ALL=C sort) <(files_in "$installed") ||
    fail "the refused MSI changed the setup program's files"
[ "$(entries)" -eq 1 ] || fail "the refused MSI left $(entries) entries in the list of programs"
uninstall_and_wait 'C:\Program Files\Komponenty' "$installed"

echo "The MSI's installation: the setup program refuses to install over it, nothing changed"
wine msiexec /i "Z:$msi" /qn
wineserver -w
setup_refused "$setup" "Komponenty už jsou na tomto počítači nainstalovány z balíčku Windows Installer (.msi)." \
    "the setup program over the MSI's installation"
diff <(files_in "$out/stage") <(files_in "$installed") || fail "the refused setup program changed the MSI's files"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the refused setup program made its entry in the list of programs"
[ "$(entries)" -eq 1 ] || fail "the refused setup program left $(entries) entries in the list of programs"
wine msiexec /x "Z:$msi" /qn
wineserver -w
nothing_left "$installed"

echo "The MSI refuses system folders, a folder in one, a drive's root and a junction for INSTALLDIR, with the Czech reason in its log: nothing installed, nothing changed"
while IFS='|' read -r refused message; do
    before=$(place_state "$drive_c/windows")$(place_state "$drive_c/Cíl")
    code=0
    rm -f "$drive_c/msi.log"
    wine msiexec /i "Z:$msi" /qn "INSTALLDIR=$refused" /l*v 'C:\msi.log' || code=$?
    wineserver -w
    [ "$code" -ne 0 ] || fail "msiexec installed into $refused"
    # (The log is in the system's code page, Czech's 1250.)
    iconv -f cp1250 -t utf-8 "$drive_c/msi.log" | grep -qF "$message" || fail "msiexec into $refused did not log \"$message\""
    [ "$(place_state "$drive_c/windows")$(place_state "$drive_c/Cíl")" = "$before" ] || fail "msiexec into $refused changed it"
    nothing_left "$installed"
done <<'ROWS'
C:\Windows|Složka C:\windows je systémová složka Windows
C:\Windows\Komponenty|Složka C:\windows\Komponenty leží uvnitř vlastní složky Windows
\\?\C:\users\Public|Složka C:\users\Public je systémová složka Windows
C:\|Složka C:\ je kořenová složka disku
C:\Odkaz|Složka C:\Odkaz je odkaz
ROWS
rm -f "$drive_c/msi.log"
rm -rf "$drive_c/Sdílená" "$drive_c/Cíl" "$drive_c/Cizí" "$drive_c/Odkaz"

echo "The MSI into a custom INSTALLDIR (its access list applied), a newer one into the same folder"
# Given with ".." and a trailing blank: secured, installed into and recorded as the folder it names.
msi_windows='C:\Výuka\Škola MSI'
msi_folder="$drive_c/Výuka/Škola MSI"
WINEDEBUG=$helper_trace wine msiexec /i "Z:$msi" /qn 'INSTALLDIR=C:\Výuka\Jiná\..\Škola MSI ' 2>"$work/trace.txt"
wineserver -w
diff <(files_in "$out/stage") <(files_in "$msi_folder") || fail "msiexec did not install into INSTALLDIR"
secured "$work/trace.txt" "$msi_windows" 'C:\Výuka'
[ "$(registry_value 'HKLM\Software\komponenty' InstallLocation)" = "$msi_windows\\" ] ||
    fail "the MSI's installation is recorded as $(registry_value 'HKLM\Software\komponenty' InstallLocation)"
echo "A repair of the MSI's installation, which a user may start, runs nothing as SYSTEM"
# Wine 8's msiexec has no /f ("not implemented"): the same repair through /i on the installed product.
WINEDEBUG=$helper_trace,+msi wine msiexec /i "Z:$msi" REINSTALL=ALL REINSTALLMODE=omus /qn 2>"$work/trace.txt" ||
    fail "the repair failed"
wineserver -w
for action in CheckInstallFolder SecureInstalledFolder; do
    grep -aqF "Skipping action: L\"$action\" (condition is false)" "$work/trace.txt" || fail "the repair ran $action"
done
set_through "$work/trace.txt" "$msi_windows" 0x80000005 && fail "the repair ran the folder-access helper as SYSTEM"
diff <(files_in "$out/stage") <(files_in "$msi_folder") || fail "the repair changed the installed files"
wine msiexec /i "Z:$newer_msi" /qn
wineserver -w
[ ! -e "$installed" ] || fail "the newer MSI went into Program Files, not into the earlier one's folder"
diff <(files_in "$work/newer-stage") <(files_in "$msi_folder") || fail "the newer MSI did not replace the earlier files exactly"
[ "$(entries)" -eq 1 ] || fail "after the upgrade the list of programs has $(entries) entries Komponenty"

echo "An older MSI over the newer one is refused; the same version packed again replaces it"
msi_refused "$msi" "Installed OR NOT NEWERVERSIONFOUND" "an older MSI over a newer one"
diff <(files_in "$work/newer-stage") <(files_in "$msi_folder") || fail "the refused older MSI changed the files"
wine msiexec /i "Z:$rebuilt_msi" /qn
wineserver -w
[ "$(entries)" -eq 1 ] || fail "the same version installed twice left $(entries) entries Komponenty"
diff <(files_in "$work/newer-stage") <(files_in "$msi_folder") || fail "the rebuilt MSI did not leave exactly its files"
wine msiexec /x "Z:$rebuilt_msi" /qn
wineserver -w
nothing_left "$msi_folder"
rm -rf "$drive_c/Výuka"

echo "Windows 7: both packages refuse to install"
wine winecfg /v win7
setup_refused "$setup" "Komponenty potřebují Windows 10 verze 1809 nebo novější." "the setup program on Windows 7"
msi_refused "$msi" "Installed OR WINDOWSBUILDNUMBER >= 17763" "the MSI on Windows 7"
wine winecfg /v win10
nothing_left "$installed"

echo "The Windows Installer package: installing silently, starting from its shortcut, removing silently"
msi_log="$work/msi.log"
wine msiexec /i "Z:$msi" /qn /l*v "Z:$msi_log"
wineserver -w
[ -f "$installed/komponenty.exe" ] || fail "msiexec did not install komponenty.exe ($(tail -n 3 "$msi_log" | tr -d '\0'))"
diff <(files_in "$out/stage") <(files_in "$installed") || fail "the package's files differ from the setup program's"
# Windows Installer puts a per-machine package's shortcut into the Start menu of all users; Wine's
# msiexec puts it into the installing user's.
msi_shortcut=$shortcut
[ -f "$msi_shortcut" ] || msi_shortcut=$(ls -d "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Komponenty.lnk 2>/dev/null | head -n 1)
[ -f "$msi_shortcut" ] || fail "the package made no Start-menu shortcut"
/usr/bin/python3 tools/windows-names.py --shortcut "$msi_shortcut"
msi_key=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { key = $0 } /DisplayName/ && /Komponenty/ && key ~ /[{]/ { print key; exit }')
[ -n "$msi_key" ] || fail "the package is not in the system's list of programs"
started=$(date +%s%N)
wine start /wait "$(winepath -w "$msi_shortcut")" &
launcher=$!
window_after "$started"
sleep 1
import -window root "$screens/msi-started.png"
text_shown "started from the package's shortcut"
close_window "$launcher"
wine msiexec /x "Z:$msi" /qn
wineserver -w
[ ! -e "$installed" ] || fail "msiexec /x left behind: $(find "$installed" | head -n 5 | tr '\n' ' ')"
[ ! -e "$msi_shortcut" ] || fail "msiexec /x left the Start-menu shortcut behind"
wine reg query "$msi_key" >/dev/null 2>&1 && fail "msiexec /x left the entry in the list of programs behind"

echo "A release signed with a throwaway certificate: every program, library and package verifies"
osslsigncode verify -in "$setup" >/dev/null 2>&1 && fail "the default setup program carries a signature"
osslsigncode verify -in "$msi" >/dev/null 2>&1 && fail "the default MSI carries a signature"
KOMPONENTY_SIGN_PASSWORD=$(openssl rand -hex 16)
export KOMPONENTY_SIGN_PASSWORD
openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -subj "/CN=Komponenty, test only" \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/certificate.pfx" \
    -passout env:KOMPONENTY_SIGN_PASSWORD
cp -r "$out/stage" "$work/signed-stage"
bash tools/windows-package.sh "$work/signed-stage" "$out/helpers" "$version" "$work/signed" --sign "$work/certificate.pfx" >/dev/null
unset KOMPONENTY_SIGN_PASSWORD
msiinfo extract "$work/signed/komponenty-$version.msi" Binary.FolderAccess >"$work/folder-access-from-signed-msi.exe"
signed() { osslsigncode verify -CAfile "$work/certificate.pem" -in "$1" >/dev/null 2>&1 || fail "not signed: $1"; }
checked=0
while IFS= read -r -d '' file; do
    signed "$file"
    checked=$((checked + 1))
done < <(find "$work/signed-stage" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)
signed "$work/signed/komponenty-$version-setup.exe"
signed "$work/signed/komponenty-$version.msi"
signed "$work/folder-access-from-signed-msi.exe"
unzip -q "$work/signed/komponenty-$version-windows.zip" -d "$work/signed-zip"
signed "$work/signed-zip/komponenty-$version/komponenty.exe"
wine "$work/signed/komponenty-$version-setup.exe" /S
wineserver -w
signed "$installed/uninstall.exe"
uninstall_and_wait 'C:\Program Files\Komponenty' "$installed"
# The signed package installs and removes as the unsigned one does (signing rewrites the database).
wine msiexec /i "Z:$work/signed/komponenty-$version.msi" /qn
wineserver -w
diff <(files_in "$work/signed-stage") <(files_in "$installed") || fail "the signed MSI did not install its files"
wine msiexec /x "Z:$work/signed/komponenty-$version.msi" /qn
wineserver -w
nothing_left "$installed"
echo "Signed and verified: $checked programs and libraries, the setup program, the uninstaller it wrote, the MSI and its helper"

echo "The zip: unpacked under a user folder with Czech letters and spaces, started there"
downloads="$drive_c/users/Jiří Novák/Stažené soubory"
mkdir -p "$downloads"
unzip -q "$zip" -d "$downloads"
unpacked="$downloads/komponenty-$version"
diff <(files_in "$out/stage") <(files_in "$unpacked") || fail "the zip's files differ from the setup program's"
started=$(date +%s%N)
# As Explorer starts a program on a double click: in its own folder.
(cd "$unpacked" && exec wine komponenty.exe) &
portable=$!
window_after "$started"
sleep 1
import -window root "$screens/zip-started.png"
text_shown "started from the unpacked zip"
close_window "$portable"
rm -rf "$drive_c/users/Jiří Novák"
echo "Measuring the pixel noise under Wine beside its two floors, three rounds of $seconds s each"
# The benchmarks run from a copy of the installed files, which has Qt's libraries and plugins and the
# text files beside them.
benches="$work/benches"
cp -r "$out/stage" "$benches"
cp "$out"/bench/program_noise.exe "$out"/bench/floor_waitable_timer.exe "$out"/bench/floor_qt_noise.exe "$benches/"
# The rate is the first line's first word (program_noise goes on with its other clocks' rates).
rates() { (cd "$benches" && wine "$1.exe" "$seconds" 2>/dev/null | tr -d '\r' | awk 'NR == 1 {print $1}'); }
declare -A noise=()
for round in 1 2 3; do
    line="round $round:"
    for bench in floor_waitable_timer floor_qt_noise program_noise; do
        rate=$(rates "$bench")
        noise[$bench]+="$rate "
        line+=" $bench $rate"
    done
    echo "$line"
done
timer_floor=$(echo "${noise[floor_waitable_timer]}" | median)
qt_floor=$(echo "${noise[floor_qt_noise]}" | median)
program=$(echo "${noise[program_noise]}" | median)
floors="pixel noise under Wine, medians of three: bare 1 ms timer $timer_floor wake-ups/s, Qt floor $qt_floor ticks/s, program $program ticks/s ($(LC_ALL=C awk -v p="$program" -v f="$qt_floor" 'BEGIN { printf "%.3f", p / f }') of the Qt floor)"
echo "$floors"

echo "Measuring the Linux build the same way"
started=$(date +%s%N)
(cd data && exec ../build/komponenty) >/dev/null 2>&1 &
linux_app=$!
window_after "$started"
linux_startup_ms=$startup_ms
sleep 2
linux_noise=$(noise_rate "$window" "$seconds" "$screens/noise.png") || true
kill "$linux_app"
wait "$linux_app" 2>/dev/null || true

echo "Tried: the setup program (refused folders and a blocked helper, a folder of its own secured, an upgrade over a planted uninstaller, install, start, source shown, uninstall that waits), the two packages refusing each other, the MSI (refused folders, custom folder secured and kept, a repair that runs no helper, an older one refused, the same version once, install, start, remove), Windows 7 refused by both, a signed release, and the zip (from a Czech-named folder); screenshots in $screens"
echo "start-up until the window is shown: Wine $wine_startup_ms ms (Wine's own start included), Linux $linux_startup_ms ms"
echo "$floors"
echo "pixel noise: Wine $wine_noise"
echo "            Linux $linux_noise"
