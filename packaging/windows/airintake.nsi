; The Windows installer of airintake, made by scripts/windows.sh with
; Debian's makensis, after CMake has written the project's identity:
;   makensis -DIDENTITY=<build>/packaging/windows/identity.nsh
;            -DPROGRAM=airintake.exe -DICON=airintake.ico
;            -DOUTFILE=airintake-1.0.0-setup.exe airintake.nsi
; It offers the usual choice of installing for every user of the computer
; (into Program Files, needs administrator rights) or for the current user only
; (into the user's own programs folder), adds a Start-menu entry and an
; uninstaller that Windows lists under Apps by the Start-menu entry's name,
; with publisher, version, icon, folder, size and the program's page. Uninstalling removes every
; file, entry and registry key the installation made: the program itself
; writes nothing anywhere.
; Silent use: setup.exe /S [/AllUsers | /CurrentUser] [/D=FOLDER], and the
; uninstaller's QuietUninstallString from the registry. Exit status, of both:
;   0     done
;   1     the user cancelled
;   2     the program is running (silent use): nothing was changed
;   3010  uninstalled, but files in use are removed when Windows restarts

!ifndef IDENTITY | PROGRAM | ICON | OUTFILE
  !error "define IDENTITY, PROGRAM, ICON and OUTFILE (see the head of this file)"
!endif
!include "${IDENTITY}"

Unicode true
; A 64-bit installer for a 64-bit program: it sees the 64-bit Program Files
; and registry as they are, without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define APP airintake
!define MENU_NAME "${DISPLAY_NAME}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define EXIT_CANCELLED 1
!define EXIT_PROGRAM_RUNNING 2
; Windows Installer's "done, restart to complete", which deployment tools know.
!define EXIT_RESTART_NEEDED 3010

Name "${MENU_NAME}"
OutFile "${OUTFILE}"
; A signed release (scripts/windows.sh, -DSIGN_UNINSTALLER=<its signing
; script>) signs the uninstaller as makensis writes it into the installer;
; the installer is signed after makensis.
!ifdef SIGN_UNINSTALLER
  !uninstfinalize 'bash "${SIGN_UNINSTALLER}" "%1"'
!endif
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 ProductName "${MENU_NAME}"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileDescription "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=0 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=0 LegalCopyright "Copyright (C) ${COPYRIGHT_YEAR} ${COPYRIGHT_HOLDER}"

; Per machine when the user may, per user otherwise; the page lets the user
; choose, the command line takes /AllUsers or /CurrentUser. A later
; installation or the uninstaller finds the earlier one's mode and folder in
; the uninstall entry, so that no key of our own is needed. Each time a mode
; is set it also sets its default folder; the functions named here run after
; it and put back the folder the user gave (/D=), or the uninstaller's own.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "UninstallString"
!define MULTIUSER_INSTALLMODE_FUNCTION KeepGivenFolder
!define MULTIUSER_INSTALLMODE_UNFUNCTION un.KeepGivenFolder
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP}.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The program speaks Portuguese; the installer also English, chosen by the
; language of the user's Windows.
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "English"

LangString ProgramRunning ${LANG_PORTUGUESEBR} \
  "O programa $\"${MENU_NAME}$\" (${APP}.exe) está aberto.$\r$\n$\r$\nFeche-o e tente de novo, ou cancele para não alterar nada."
LangString ProgramRunning ${LANG_ENGLISH} \
  "The program $\"${MENU_NAME}$\" (${APP}.exe) is running.$\r$\n$\r$\nClose it and retry, or cancel to change nothing."
LangString RemovedAtRestart ${LANG_PORTUGUESEBR} \
  "Alguns arquivos estavam em uso e não puderam ser removidos agora. O Windows os removerá ao reiniciar:$\r$\n$\r$\n$INSTDIR"
LangString RemovedAtRestart ${LANG_ENGLISH} \
  "Some files were in use and could not be removed now. Windows will remove them when it restarts:$\r$\n$\r$\n$INSTDIR"

; The folder given with /D=, which NSIS has put in $INSTDIR before .onInit;
; empty when none was given.
Var GivenFolder

Function .onInit
  StrCpy $GivenFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function KeepGivenFolder
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${EndIf}
FunctionEnd

; The uninstaller removes the installation it belongs to: NSIS has set
; $INSTDIR to its own folder (or to the _?= folder), which the install modes
; would replace with the folder recorded under Apps. Started as the copy that
; removes the uninstaller's own file (un.RemoveUninstaller), it does only that.
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/File=" $1
  ${GetOptions} $0 "/RemoveAfter=" $2
  ${IfNot} ${Errors}
    Push $1
    Push $2
    Call un.RemoveUninstallerAfter
    Quit
  ${EndIf}
  StrCpy $GivenFolder $INSTDIR
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Function un.KeepGivenFolder
  StrCpy $INSTDIR $GivenFolder
FunctionEnd

; The program holds a mutex named after its mark in the global namespace and
; in its session's, as long as it runs; one that may not be opened (another
; user's) exists all the same. Sets $2 to 1 when NAME exists.
!macro FindRunningMark NAME
  ; SYNCHRONIZE (0x00100000): the least right there is to ask for.
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${NAME}") p .r0 ?e'
  Pop $1
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $2 1
  ${ElseIf} $1 = 5 ; ERROR_ACCESS_DENIED
    StrCpy $2 1
  ${EndIf}
!macroend

; WaitForProgramToClose: returns once no copy of the program runs, in any
; session of any user, so that its files can be replaced or removed. While
; one runs the user is asked to close it; Cancel, or silent use, where there
; is no one to ask, ends the installer or uninstaller having changed nothing.
!macro WaitForProgramToCloseFunction PREFIX
Function ${PREFIX}WaitForProgramToClose
  Push $0
  Push $1
  Push $2
  ${Do}
    StrCpy $2 0
    !insertmacro FindRunningMark "Global\${RUNNING_MARK}"
    !insertmacro FindRunningMark "Local\${RUNNING_MARK}"
    ${If} $2 = 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
    ${If} ${Silent}
      SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    ${Else}
      SetErrorLevel ${EXIT_CANCELLED}
    ${EndIf}
    Quit
    retry:
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro WaitForProgramToCloseFunction ""
!insertmacro WaitForProgramToCloseFunction "un."

; The size Apps shows, in KiB: the installation's own files only, since the
; folder given may hold others.
Function WriteEstimatedSize
  ${GetSize} "$INSTDIR" "/M=${APP}.exe /S=0K /G=0" $0 $1 $2
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $1 $2 $3
  IntOp $0 $0 + $1
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
FunctionEnd

Section
  Call WaitForProgramToClose
  SetOutPath "$INSTDIR"
  File "/oname=${APP}.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${MENU_NAME}.lnk" "$INSTDIR\${APP}.exe" "" \
    "$INSTDIR\${APP}.exe" 0 SW_SHOWNORMAL "" "${MENU_NAME}"

  ; The entry under Apps: SHCTX is the machine's or the user's registry,
  ; following the install mode. The uninstaller runs in place (_?=, which
  ; takes the rest of the line, spaces and all): the caller then waits for
  ; it and gets its exit status, and no copy of it is left in the temporary
  ; folder.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${MENU_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\${APP}.exe$\",0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode _?=$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode /S _?=$INSTDIR"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  Call WriteEstimatedSize
SectionEnd

; The uninstaller's own files. Run in place (from Apps), it cannot remove
; itself while it runs; run from its folder without _?=, NSIS runs a copy of
; it from a folder of its own in the temporary folder (~nsuA.tmp), which
; nothing removes. Either way a copy in the temporary folder waits for this
; process to end, then removes the file it ran from and that file's folder
; when empty. Only the waiting copy stays behind, always under one name, to
; be removed when Windows restarts where the user may ask for that.
Function un.RemoveUninstaller
  Delete "$INSTDIR\uninstall.exe"
  StrCpy $0 "$TEMP\${APP}-uninstall.exe"
  Delete "$0"
  ClearErrors
  CopyFiles /SILENT "$EXEPATH" "$0"
  System::Call 'kernel32::GetCurrentProcessId() i .r1'
  ${IfNot} ${Errors}
    ; Started elsewhere: a folder that is a process's working folder stays.
    SetOutPath "$TEMP"
    Exec '"$0" /File=$EXEFILE /RemoveAfter=$1 _?=$EXEDIR'
  ${EndIf}
  ${If} ${Errors}
  ${AndIf} ${FileExists} "$INSTDIR\uninstall.exe"
    Delete /REBOOTOK "$INSTDIR\uninstall.exe"
  ${EndIf}
FunctionEnd

; The waiting copy's whole work, told the uninstaller's FILE name and its
; PROCESS id: waits for it to end, however long its last page stays open,
; then removes it.
; $INSTDIR is the uninstaller's folder.
Function un.RemoveUninstallerAfter
  Exch $0 ; PROCESS
  Exch
  Exch $1 ; FILE
  Push $2
  System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r0) p .r2'
  ${If} $2 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i -1)' ; INFINITE
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
  Delete "$INSTDIR\$1"
  RMDir "$INSTDIR"
  ; MOVEFILE_DELAY_UNTIL_REBOOT, which only an administrator may ask for.
  System::Call 'kernel32::MoveFileExW(w "$EXEPATH", p 0, i 4)'
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Section "Uninstall"
  Call un.WaitForProgramToClose
  ; A file still in use for another reason is removed when Windows restarts;
  ; the uninstaller then says so, and its status is not plain success.
  Delete /REBOOTOK "$INSTDIR\${APP}.exe"
  Delete /REBOOTOK "$SMPROGRAMS\${MENU_NAME}.lnk"
  Call un.RemoveUninstaller
  ; Only when empty: a folder the user chose may hold files of their own.
  ${If} ${RebootFlag}
    RMDir /REBOOTOK "$INSTDIR"
  ${Else}
    RMDir "$INSTDIR"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} ${RebootFlag}
    SetErrorLevel ${EXIT_RESTART_NEEDED}
    MessageBox MB_OK|MB_ICONINFORMATION "$(RemovedAtRestart)" /SD IDOK
  ${EndIf}
SectionEnd
