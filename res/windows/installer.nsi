; The Windows installer: puts the folder scripts/build-windows.sh stages into
; %LOCALAPPDATA%\Programs\Sebutangka for the current user only (no
; administrator), adds a Start menu shortcut for the window, adds the folder
; to the user's PATH so a new Command Prompt finds terbilang, and registers
; an uninstaller that takes all of it away again, the window's settings
; included. /S installs and uninstalls without a question.
;
; makensis -DVERSION=1.3.0 -DFILES=<files.nsh> -DOUTFILE=<setup.exe>
;          -DLICENSE=<LICENSE.txt> installer.nsi
; FILES (written by scripts/build-installer.sh) defines the macros
; InstallFiles and RemoveFiles from the staged folder's list, HAVE_WINDOW
; when Sebutangka.exe is in it, and the icons.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files keep the time stamps the build gave them (the last commit's).
SetDateSave on
ManifestDPIAware true
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include "${FILES}"

!define PRODUCT "Sebutangka"
!define PUBLISHER "Sebutangka developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sebutangka"
!define SETTINGS_KEY "Software\Sebutangka"
!define UNINSTALLER "uninstall.exe"
!ifdef HAVE_WINDOW
!define ICON_FILE "Sebutangka.exe"
!else
!define ICON_FILE "terbilang.exe"
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Sebutangka"
; An upgrade goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "Pemasang ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef HAVE_WINDOW
!define MUI_FINISHPAGE_RUN "$INSTDIR\Sebutangka.exe"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Indonesian"

LangString PathTooLong ${LANG_INDONESIAN} \
    "PATH pengguna terlalu panjang atau bukan teks, jadi tidak diubah. Tambahkan sendiri folder ini ke PATH bila perlu:$\r$\n$INSTDIR"
LangString UnPathTooLong ${LANG_INDONESIAN} \
    "PATH pengguna terlalu panjang atau bukan teks, jadi tidak diubah. Hapus sendiri folder ini dari PATH bila perlu:$\r$\n$INSTDIR"

LangString StillRunning ${LANG_INDONESIAN} \
    "Sebutangka masih berjalan. Tutup Sebutangka, lalu pilih Coba Lagi."

; The window's class (src/winwindow/mainwindow.h): a running window keeps
; its program's file from being replaced or removed.
!define WINDOW_CLASS "Sebutangka"

; Asks a running window to close (during a reading it closes after the word
; it is playing) and waits for it; when it stays, asks the user, and gives
; up (the install or uninstall fails, also under /S) on Cancel.
!macro CloseWindow UN
Function ${UN}CloseWindow
    StrCpy $1 0
    ${Do}
        FindWindow $0 "${WINDOW_CLASS}"
        ${IfThen} $0 = 0 ${|} ${ExitDo} ${|}
        ${If} $1 = 0
            SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        ${EndIf}
        Sleep 250
        IntOp $1 $1 + 1
        ${If} $1 >= 80
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY +2
            Abort "$(StillRunning)"
            StrCpy $1 0
        ${EndIf}
    ${Loop}
    ; Its program may still be ending after its window went: wait until
    ; its file can be written (at most 10 s; a file still held then gives
    ; the usual error of the copy or is left by the uninstaller).
    StrCpy $1 0
    ${DoWhile} ${FileExists} "$INSTDIR\Sebutangka.exe"
        ClearErrors
        FileOpen $2 "$INSTDIR\Sebutangka.exe" a
        ${IfNot} ${Errors}
            FileClose $2
            ${ExitDo}
        ${EndIf}
        ${IfThen} $1 >= 40 ${|} ${ExitDo} ${|}
        Sleep 250
        IntOp $1 $1 + 1
    ${Loop}
FunctionEnd
!macroend
!insertmacro CloseWindow ""
!insertmacro CloseWindow "un."

; The user's PATH: HKCU\Environment, value Path, REG_EXPAND_SZ on a fresh
; Windows. NSIS strings hold NSIS_MAX_STRLEN characters; a longer value
; would come back empty, so such a PATH is left as it is.
!define ENV_KEY "Environment"

Var path
Var pathType

; Reads the user's PATH into $path and its registry type into $pathType
; (0 when there is none). Sets the error flag when it is too long to edit:
; ReadRegStr gives "" for a value longer than its buffer, so the length is
; asked of the registry first.
!macro ReadUserPath UN
Function ${UN}ReadUserPath
    StrCpy $path ""
    StrCpy $pathType 0
    ; HKEY_CURRENT_USER, RRF_RT_ANY | RRF_NOEXPAND: the type and the size in
    ; bytes, the closing NUL included.
    System::Call 'advapi32::RegGetValueW(p -2147483647, w "${ENV_KEY}", w "Path", \
        i 0x1000FFFF, *i 0 r1, p 0, *i 0 r2) i .r0'
    ${If} $0 = 0
        StrCpy $pathType $1
        IntOp $2 $2 / 2
        ; Room for the value, a ";" and the folder in one NSIS string.
        StrLen $3 $INSTDIR
        IntOp $3 ${NSIS_MAX_STRLEN} - $3
        IntOp $3 $3 - 1
        ${If} $2 > $3
            SetErrors
            Return
        ${EndIf}
        ClearErrors
        ReadRegStr $path HKCU "${ENV_KEY}" "Path"
        ${If} ${Errors}
            ; Neither a string nor an expandable one: not ours to touch.
            Return
        ${EndIf}
    ${EndIf}
    ClearErrors
FunctionEnd
!macroend
!insertmacro ReadUserPath ""
!insertmacro ReadUserPath "un."

; Writes $path back with the type it had (REG_EXPAND_SZ when it is new),
; removes the value when nothing is left, and tells running programs.
!macro WriteUserPath UN
Function ${UN}WriteUserPath
    ${If} $path == ""
        DeleteRegValue HKCU "${ENV_KEY}" "Path"
    ${ElseIf} $pathType = 1
        WriteRegStr HKCU "${ENV_KEY}" "Path" $path
    ${Else}
        WriteRegExpandStr HKCU "${ENV_KEY}" "Path" $path
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
!macroend
!insertmacro WriteUserPath ""
!insertmacro WriteUserPath "un."

; $path without its entries naming $INSTDIR (with or without a closing
; backslash, in any letter case); every other entry, empty ones included,
; stays as it was and in its place. $R9 gets how many were taken out.
!macro PathWithoutInstdir UN
Function ${UN}PathWithoutInstdir
    Push $R0
    Push $R1
    Push $R2
    Push $R3
    Push $R4
    StrCpy $R0 ""   ; the result
    StrCpy $R1 ""   ; the entry being read
    StrCpy $R2 0    ; position in $path
    StrCpy $R9 0
    StrCpy $R4 0    ; entries kept so far
    ${Do}
        StrCpy $R3 $path 1 $R2
        ${If} $R3 == ";"
        ${OrIf} $R3 == ""
            ${If} $R1 == $INSTDIR
            ${OrIf} $R1 == "$INSTDIR\"
                IntOp $R9 $R9 + 1
            ${Else}
                ${If} $R4 > 0
                    StrCpy $R0 "$R0;"
                ${EndIf}
                StrCpy $R0 "$R0$R1"
                IntOp $R4 $R4 + 1
            ${EndIf}
            StrCpy $R1 ""
            ${IfThen} $R3 == "" ${|} ${ExitDo} ${|}
        ${Else}
            StrCpy $R1 "$R1$R3"
        ${EndIf}
        IntOp $R2 $R2 + 1
    ${Loop}
    StrCpy $path $R0
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Pop $R0
FunctionEnd
!macroend
!insertmacro PathWithoutInstdir ""
!insertmacro PathWithoutInstdir "un."

Section "Sebutangka"
    SetShellVarContext current
    Call CloseWindow
    SetOutPath "$INSTDIR"
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

!ifdef HAVE_WINDOW
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\Sebutangka.lnk" "$INSTDIR\Sebutangka.exe" "" \
        "$INSTDIR\Sebutangka.exe" 0 SW_SHOWNORMAL "" \
        "Angka dan jumlah uang ke terbilang bahasa Indonesia"
!endif

    ; The folder on the user's PATH once, also after an upgrade.
    Call ReadUserPath
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
    ${Else}
        Call PathWithoutInstdir
        ${If} $R9 = 0
            ${If} $path == ""
                StrCpy $path $INSTDIR
            ${Else}
                StrCpy $0 $path 1 -1
                ${If} $0 == ";"
                    StrCpy $path "$path$INSTDIR"
                ${Else}
                    StrCpy $path "$path;$INSTDIR"
                ${EndIf}
            ${EndIf}
            Call WriteUserPath
        ${EndIf}
    ${EndIf}

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${ICON_FILE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.CloseWindow
!ifdef HAVE_WINDOW
    Delete "$SMPROGRAMS\Sebutangka.lnk"
!endif

    Call un.ReadUserPath
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(UnPathTooLong)" /SD IDOK
    ${Else}
        Call un.PathWithoutInstdir
        ${If} $R9 > 0
            Call un.WriteUserPath
        ${EndIf}
    ${EndIf}

    ; Only what the installer put there: a file of the user's keeps the
    ; folder, and a folder chosen by hand is never emptied.
    !insertmacro RemoveFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
