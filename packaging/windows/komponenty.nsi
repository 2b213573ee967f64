; The installer for the classrooms' Windows computers, made by tools/windows-package.sh:
;   makensis -DVERSION=0.1 -DVERSION4=0.1.0.0 -DSTAGE=<installed files> -DOUTFILE=<setup.exe> -DROOT=<source>
;            -DFILES=<the installed files, recorded> -DLICENCE=<licence page text>
;            -DFOLDER_ACCESS=<komponenty-folder-access.exe> -DUPGRADE_CODE=<the MSI's> [-DSIGN=<command>] komponenty.nsi
; "/S" installs or uninstalls silently, for many machines at once; "/D=C:\path" (last) sets the folder.
; Installed over an earlier version, it takes that version's folder, removes the files that version
; recorded, and leaves exactly its own. It runs nothing that lies in the installed folder: whoever could
; write there would run with the administrator's rights.

; A 64-bit installer for the 64-bit program; it runs where the program can.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"
!include "WinVer.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Komponenty"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\komponenty"
; The installed files, one value a file or folder ("1", "2", ...; folders after their files, deepest
; first), under a key only administrators may change.
!define FILES_KEY "Software\komponenty\Setup\InstalledFiles"

; Signed where a certificate is given (tools/release.sh --sign): the uninstaller as it is written, the
; setup program when it is made.
!ifdef SIGN
    !uninstfinalize '${SIGN} "%1"' = 0
    !finalize '${SIGN} "%1"' = 0
!endif

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A drive's own folder given with "/D=" goes to the helper, which refuses it, instead of being replaced
; with the default in silence: the installer never chooses a folder the administrator did not name.
AllowRootDirInstall true
; The folder of an earlier installation, wherever it was put; "/D=" still has the last word.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1029 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1029 "FileDescription" "Instalace výukové pomůcky Komponenty"
VIAddVersionKey /LANG=1029 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1029 "LegalCopyright" "MIT; Qt pod LGPL 3"

!define MUI_ICON "${ROOT}\resources\icons\komponenty.ico"
!define MUI_UNICON "${ROOT}\resources\icons\komponenty.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Komponenty potřebují 64bitová Windows." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    ; Qt 6.4 runs on Windows 10 1809 (build 17763) and later.
    ${IfNot} ${AtLeastWin10}
    ${OrIfNot} ${AtLeastBuild} 17763
        MessageBox MB_ICONSTOP "Komponenty potřebují Windows 10 verze 1809 nebo novější." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; The folder page shows, and takes, the folder as Windows resolves it: as given ("\\.\C:\Výuka"),
    ; NSIS would garble it (it does so to whatever becomes $INSTDIR). What the helper cannot name stays as
    ; NSIS has it, for the helper to refuse later.
    Call FolderGiven
    ${If} $R1 == ""
        StrCpy $R1 $INSTDIR
    ${EndIf}
    InitPluginsDir
    File "/oname=$PLUGINSDIR\komponenty-folder-access.exe" "${FOLDER_ACCESS}"
    StrCpy $R0 '/name "$R1\."'
    Call RunFolderAccessQuietly
    ${If} $0 == 0
    ${AndIf} $1 != ""
        StrCpy $INSTDIR $1
    ${EndIf}
    ; The Windows Installer package installs the same files into the same folder: one of the two at a time.
    System::Call 'msi::MsiEnumRelatedProductsW(w "${UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
    ${If} $0 = 0
        MessageBox MB_ICONSTOP "Komponenty už jsou na tomto počítači nainstalovány z balíčku Windows Installer (.msi). Odeberte je nejprve v Nastavení > Aplikace (nebo příkazem msiexec /x $1) a potom spusťte instalaci znovu." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
FunctionEnd

; The folder as given after "/D=" (the last parameter) in $R1, or nothing: read from the process's own
; command line, since $INSTDIR has already lost what NSIS takes for letters no folder may have
; ("\\.\C:\Windows" is "\\.\C\Windows" there).
Function FolderGiven
    StrCpy $R1 ""
    System::Call 'kernel32::GetCommandLineW() w .R2'
    StrLen $R3 $R2
    IntOp $R3 $R3 - 4
    ${DoWhile} $R3 >= 0
        StrCpy $R4 $R2 4 $R3
        ${If} $R4 S== " /D="
            IntOp $R3 $R3 + 4
            StrCpy $R1 $R2 "" $R3
            ${Break}
        ${EndIf}
        IntOp $R3 $R3 - 1
    ${Loop}
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Removes from the folder in $0 exactly the files and folders the installation recorded, and the record.
!macro RemoveRecordedFiles un
Function ${un}RemoveRecordedFiles
    StrCpy $2 1
    ${Do}
        ReadRegStr $1 HKLM "${FILES_KEY}" $2
        ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
        Delete "$0\$1"
        RMDir "$0\$1"
        IntOp $2 $2 + 1
    ${Loop}
    DeleteRegKey HKLM "${FILES_KEY}"
FunctionEnd
!macroend
!insertmacro RemoveRecordedFiles ""
!insertmacro RemoveRecordedFiles "un."

; An earlier version's files, also those this version no longer has, wherever that version was put.
; Its uninstaller is deleted, never run. Deleted through a link, the recorded names would delete files
; elsewhere: a folder other than the one just secured is checked for links first.
Function RemoveEarlierVersion
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        ${If} $0 != $INSTDIR
            Push $0
            StrCpy $R0 '/links "$0\."'
            Call RunFolderAccess
            Pop $0
        ${EndIf}
        Call RemoveRecordedFiles
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}
FunctionEnd

; Runs the folder-access helper from the installer's own temporary folder with the arguments in $R0
; and a file for its answer: its exit code in $0 (empty, with the error flag set, if it did not start
; at all) and its answer in $1.
Function RunFolderAccessQuietly
    StrCpy $0 ""
    StrCpy $1 ""
    ClearErrors
    ExecWait '"$PLUGINSDIR\komponenty-folder-access.exe" $R0 "$PLUGINSDIR\folder-access.txt"' $0
    ${If} ${Errors}
        ; (Testing the flag cleared it.)
        SetErrors
        Return
    ${EndIf}
    FileOpen $2 "$PLUGINSDIR\folder-access.txt" r
    ${IfNot} ${Errors}
        FileReadUTF16LE $2 $1
        FileClose $2
    ${EndIf}
    Delete "$PLUGINSDIR\folder-access.txt"
    ClearErrors
FunctionEnd

; The same, where a refusal or a failure stops the installation with the helper's Czech message, which
; names the folder; a helper that does not start at all (an antivirus, AppLocker) stops it too.
; Otherwise $1 is the folder as Windows resolves it.
Function RunFolderAccess
    Call RunFolderAccessQuietly
    ${If} ${Errors}
        MessageBox MB_ICONSTOP "Pomocný program instalace komponenty-folder-access.exe se nepodařilo spustit (nejspíš ho zablokoval antivirus nebo zásady AppLocker). Komponenty se nenainstalovaly; povolte ho a spusťte instalaci znovu." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    ${If} $0 != 0
        ${If} $1 == ""
            StrCpy $1 "Složce $INSTDIR se nepodařilo nastavit přístupová práva (chyba $0). Komponenty se nenainstalovaly; zvolte jinou složku."
        ${EndIf}
        MessageBox MB_ICONSTOP "$1" /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
FunctionEnd

; The installed folder gets Program Files' access list wherever it lies, before a file is copied into
; it, or is refused (a system folder, a link, a folder others could replace, someone else's files). A
; trailing dot keeps a closing backslash ("C:\") from quoting the quote. The folder is then the one the
; helper secured, however it was written ("C:\Windows\..\Komponenty", "\\?\C:\...", a mapped drive):
; installed into and recorded under that name.
Function SecureInstalledFolder
    StrCpy $R0 '"$INSTDIR\."'
    Call RunFolderAccess
    ${If} $1 == ""
        MessageBox MB_ICONSTOP "Pomocný program instalace nesdělil, do které složky $INSTDIR vede. Komponenty se nenainstalovaly; spusťte instalaci znovu." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    StrCpy $INSTDIR $1
FunctionEnd

Section "Komponenty"
    Call SecureInstalledFolder
    Call RemoveEarlierVersion
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The working directory of the shortcut is the output path: the folder with the text files.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\komponenty.exe" "" "$INSTDIR\komponenty.exe" 0 \
        SW_SHOWNORMAL "" "Základní komponenty uživatelského rozhraní a jejich zdrojový kód"

    ; The system's list of programs, with a silent way out for administrators.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "komponenty"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\komponenty.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    ; Exactly the files the installer put there, so that a folder chosen by hand keeps what else it holds.
    StrCpy $0 $INSTDIR
    Call un.RemoveRecordedFiles
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey /ifempty HKLM "Software\komponenty\Setup"
    DeleteRegKey /ifempty HKLM "Software\komponenty"
SectionEnd
