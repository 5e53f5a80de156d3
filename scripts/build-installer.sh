#!/usr/bin/env bash
# Makes the Windows installer (res/windows/installer.nsi) with Debian's
# makensis from the folder scripts/build-windows.sh staged for the zip:
#   bash scripts/build-installer.sh STAGED_FOLDER SETUP_EXE VERSION [ICON]
# ICON (the window's .ico) becomes the icon of the setup and the uninstaller.
# The file list the installer copies and its uninstaller removes is written
# here from the staged folder, so the two never disagree. The staged files
# carry the last commit's time (SetDateSave keeps it in the installer), so
# the same commit gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
staged=$(realpath "$1")
setup=$2
version=$3
icon=${4:-}
work=$(dirname "$setup")/installer
rm -rf "$work"
mkdir -p "$work"

# \ between folders, as Windows has them.
windows_path() { printf '%s' "${1//\//\\}"; }

files=$work/files.nsh
{
    echo "; The installed files, written by scripts/build-installer.sh."
    if [ -f "$staged/Sebutangka.exe" ]; then
        echo "!define HAVE_WINDOW"
    fi
    if [ -n "$icon" ]; then
        echo "!define MUI_ICON \"$(realpath "$icon")\""
        echo "!define MUI_UNICON \"$(realpath "$icon")\""
    fi
    echo "!macro InstallFiles"
    (cd "$staged" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while read -r file; do
        dir=$(dirname "$file")
        if [ "$dir" = . ]; then
            echo "    SetOutPath \"\$INSTDIR\""
        else
            echo "    SetOutPath \"\$INSTDIR\\$(windows_path "$dir")\""
        fi
        echo "    File \"$staged/$file\""
    done
    echo "!macroend"
    echo "!macro RemoveFiles"
    (cd "$staged" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while read -r file; do
        echo "    Delete \"\$INSTDIR\\$(windows_path "$file")\""
    done
    # The deepest folders first, each only when it is empty.
    (cd "$staged" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r) | while read -r dir; do
        echo "    RMDir \"\$INSTDIR\\$(windows_path "$dir")\""
    done
    echo "!macroend"
} >"$files"

rm -f "$setup"
makensis -V2 -NOCD -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DFILES=$files" "-DOUTFILE=$setup" \
    "-DLICENSE=$staged/LICENSE.txt" res/windows/installer.nsi >"$work/makensis.log" ||
    {
        cat "$work/makensis.log" >&2
        exit 1
    }
touch -d "@${SOURCE_DATE_EPOCH:-0}" "$setup"
