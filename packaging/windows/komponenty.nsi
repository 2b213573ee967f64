; The installer for the classrooms' Windows computers, made by tools/windows.sh:
;   makensis -DVERSION=0.1 -DVERSION4=0.1.0.0 -DSTAGE=<installed files> -DOUTFILE=<setup.exe> -DROOT=<source>
;            -DFILES=<Delete lines for the uninstaller> -DLICENCE=<licence page text> komponenty.nsi
; "/S" installs or uninstalls silently, for many machines at once; "/D=C:\path" (last) sets the folder.
; Installed over an earlier version, it takes that version's folder, removes its files with that
; version's own uninstaller, and leaves exactly its own.

; A 64-bit installer for the 64-bit program; it runs where the program can.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Komponenty"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\komponenty"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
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
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; An earlier version's uninstaller, run where it lies (_?=) and waited for: it removes exactly the files
; that version installed, also those this version no longer has.
Function RemoveEarlierVersion
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $0 "" done
    IfFileExists "$0\uninstall.exe" 0 done
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
done:
FunctionEnd

Section "Komponenty"
    Call RemoveEarlierVersion
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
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
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
