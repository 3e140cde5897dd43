; The Windows installer of airintake, made by scripts/windows.sh with
; Debian's makensis, after CMake has written the project's identity:
;   makensis -DIDENTITY=<build>/packaging/windows/identity.nsh
;            -DPROGRAM=airintake.exe -DICON=airintake.ico
;            -DOUTFILE=airintake-1.0.0-setup.exe airintake.nsi
; It offers the usual choice of installing for every user of the computer
; (into Program Files, needs administrator rights) or for the current user only
; (into the user's own programs folder), adds a Start-menu entry and an
; uninstaller that Windows lists under Apps by the Start-menu entry's name,
; with publisher, version, icon, folder, size and the program's page.
; Uninstalling removes every file, folder, entry and registry key the
; installation made: the program itself writes nothing anywhere.
; Nothing run with an administrator's rights starts from, or reads what it
; acts on from, a place an ordinary user may change: a per-machine
; installation reads only the machine's registry and goes only into Program
; Files, and the uninstaller's last step runs from a folder only
; administrators may change. Neither asks Windows for rights before it
; knows it needs them: a per-user one runs with the user's own
; (install_mode.nsh, elevation.nsh).
; Silent use: setup.exe /S [/AllUsers | /CurrentUser] [/D=FOLDER], and the
; uninstaller's QuietUninstallString from the registry. Exit status, of both,
; each with one meaning:
;   0     done
;   1     the user cancelled (a page's or a box's Cancel, or No to Windows'
;         question for an administrator's rights)
;   2     it could not start: its file is damaged (the integrity check NSIS
;         makes before any of this script runs failed), or Windows gave it no
;         temporary folder to write
;   3     the program is running: nothing was changed
;   4     a per-machine installation was given a folder outside Program Files,
;         where ordinary users may change files, or a per-machine uninstaller
;         a folder other than the machine's installation: nothing was changed
;   5     it failed part way; a line on the standard error, and the box when
;         not silent, say what is left
;   6     a newer version is installed, and the user (or silent use, where
;         there is no one to ask) kept it: nothing was changed
;   7     a per-machine installation or uninstallation needs an
;         administrator's rights, and Windows gave none: nothing was changed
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
!define UNINSTALL_PARENT_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_PARENT_KEY}\${APP}"
!define EXIT_CANCELLED 1
!define EXIT_PROGRAM_RUNNING 3
!define EXIT_FOLDER_REFUSED 4
!define EXIT_FAILED 5
!define EXIT_NEWER_KEPT 6
!define EXIT_NO_RIGHTS 7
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

; Per machine or per user: the modes and the rights they need are in
; install_mode.nsh.
!include MUI2.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP}.exe"

; An elevated copy (elevation.nsh) starts at the folder and ends after
; installing: its first pages were shown by the installer that started it,
; which shows the last one too.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!insertmacro MUI_PAGE_WELCOME
PageEx custom
  PageCallbacks ModePageShow ModePageLeave
  ; As every page after the first: the caption without a page's name.
  Caption " "
PageExEnd
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenDelegated
!define MUI_PAGE_CUSTOMFUNCTION_SHOW NoWayBackInElevatedCopy
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInElevatedCopy
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The program speaks Portuguese; the installer also English, chosen by the
; language of the user's Windows.
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "English"

LangString ProgramRunning ${LANG_PORTUGUESEBR} \
  "O programa $\"${MENU_NAME}$\" ($INSTDIR\${APP}.exe) está aberto.$\r$\n$\r$\nFeche-o e tente de novo, ou cancele para não alterar nada."
LangString ProgramRunning ${LANG_ENGLISH} \
  "The program $\"${MENU_NAME}$\" ($INSTDIR\${APP}.exe) is running.$\r$\n$\r$\nClose it and retry, or cancel to change nothing."
LangString FolderRefused ${LANG_PORTUGUESEBR} \
  "Uma instalação para todos os usuários vai numa pasta dentro de $PROGRAMFILES64, que só administradores podem alterar; nada foi alterado:$\r$\n$\r$\n$INSTDIR"
LangString FolderRefused ${LANG_ENGLISH} \
  "An installation for all users goes into a folder inside $PROGRAMFILES64, which only administrators may change; nothing was changed:$\r$\n$\r$\n$INSTDIR"
LangString NewerInstalled ${LANG_PORTUGUESEBR} \
  "A versão $0 de $\"${MENU_NAME}$\", mais nova, está instalada em $INSTDIR.$\r$\n$\r$\nSubstituí-la pela versão ${VERSION}?"
LangString NewerInstalled ${LANG_ENGLISH} \
  "Version $0 of $\"${MENU_NAME}$\", a newer one, is installed in $INSTDIR.$\r$\n$\r$\nReplace it with version ${VERSION}?"
LangString LeftBehind ${LANG_PORTUGUESEBR} \
  "Não foi possível remover, e ficou:"
LangString LeftBehind ${LANG_ENGLISH} \
  "Could not be removed, and is left:"
LangString RemovedAtRestart ${LANG_PORTUGUESEBR} \
  "Alguns arquivos estavam em uso e não puderam ser removidos agora. O Windows os removerá ao reiniciar:"
LangString RemovedAtRestart ${LANG_ENGLISH} \
  "Some files were in use and could not be removed now. Windows will remove them when it restarts:"
LangString NoRights ${LANG_PORTUGUESEBR} \
  "Instalar ou desinstalar para todos os usuários precisa dos direitos de um administrador, e o Windows não os deu; nada foi alterado."
LangString NoRights ${LANG_ENGLISH} \
  "Installing or uninstalling for all users needs an administrator's rights, and Windows gave none; nothing was changed."
LangString ModeTitle ${LANG_PORTUGUESEBR} "Escolher usuários"
LangString ModeTitle ${LANG_ENGLISH} "Choose Users"
LangString ModeSubtitle ${LANG_PORTUGUESEBR} "Escolha para quais usuários instalar $\"${MENU_NAME}$\"."
LangString ModeSubtitle ${LANG_ENGLISH} "Choose for which users to install $\"${MENU_NAME}$\"."
LangString ModeTop ${LANG_PORTUGUESEBR} \
  "Instale $\"${MENU_NAME}$\" para todos os usuários deste computador ou somente para você. $(^ClickNext)"
LangString ModeTop ${LANG_ENGLISH} \
  "Install $\"${MENU_NAME}$\" for every user of this computer, or only for yourself. $(^ClickNext)"
LangString ModeAllUsers ${LANG_PORTUGUESEBR} "Para todos os usuários deste computador"
LangString ModeAllUsers ${LANG_ENGLISH} "For every user of this computer"
LangString ModeAllUsersAsks ${LANG_PORTUGUESEBR} \
  "Para todos os usuários deste computador (pede os direitos de um administrador)"
LangString ModeAllUsersAsks ${LANG_ENGLISH} \
  "For every user of this computer (asks for an administrator's rights)"
LangString ModeCurrentUser ${LANG_PORTUGUESEBR} "Somente para mim"
LangString ModeCurrentUser ${LANG_ENGLISH} "Only for me"

; The folder given with /D=, which NSIS has put in $INSTDIR before .onInit;
; empty when none was given.
Var GivenFolder
; What an uninstallation could not remove, and what it left for Windows to
; remove when it restarts: one path a line for the box, all on one line for
; the standard error.
Var LeftPaths
Var LeftLine
Var RestartPaths
Var RestartLine

!include "install_mode.nsh"

Function .onInit
  StrCpy $GivenFolder $INSTDIR
  StrCpy $Delegated 0
  Call InitInstallMode
FunctionEnd

; The uninstaller removes the installation it belongs to: NSIS has set
; $INSTDIR to its own folder (or to the _?= folder), which the install modes
; would replace with the folder recorded under Apps. Started as the copy that
; removes the uninstaller's own file (un.RemoveUninstaller), it does only that.
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/RemoveAfter=" $1
  ${IfNot} ${Errors}
    ${GetOptions} $0 "/Parents=" $2
    ClearErrors
    ${GetOptions} $0 "/FoldersAtRestart" $3
    ${If} ${Errors}
      StrCpy $3 0
    ${Else}
      StrCpy $3 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/AlsoAfter=" $4
    ${If} ${Errors}
      StrCpy $4 0
    ${EndIf}
    Push $1
    Push $4
    Push $2
    Push $3
    Call un.RemoveUninstallerAfter
    Quit
  ${EndIf}
  Call un.InitInstallMode
FunctionEnd

; say TEXT: a line on the standard error, where a silent run's caller reads
; it (a program with windows has one only when its caller gave it one).
!macro SayFunction PREFIX
Function ${PREFIX}Say
  Exch $0
  Push $1
  System::Call 'kernel32::GetStdHandle(i -12) p .r1'
  ${If} $1 P<> 0
  ${AndIf} $1 P<> -1
    FileWrite $1 "${APP}: $0$\r$\n"
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro SayFunction ""
!insertmacro SayFunction "un."

; ProgramRuns: pushes 1 when a process runs whose program is this
; installation's own airintake.exe, in any session, 0 otherwise. The running
; processes are asked, not a name that any program could take; one whose
; program cannot be read (another user's, to an installer without the
; rights) is not counted: its file, in use, then cannot be replaced or
; removed, which the installer or uninstaller reports as a failure.
!macro ProgramRunsFunction PREFIX
Function ${PREFIX}ProgramRuns
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $0 0
  ${If} ${FileExists} "$INSTDIR\${APP}.exe"
    ; Short names on both sides: a file has one short name, however its
    ; folder was written.
    GetFullPathName /SHORT $6 "$INSTDIR\${APP}.exe"
    ; Room for 16384 process ids.
    System::Alloc 65536
    Pop $1
    System::Call 'kernel32::K32EnumProcesses(p r1, i 65536, *i .r2) i .r3'
    ${If} $3 <> 0
      IntOp $2 $2 / 4
      StrCpy $3 0
      ${DoWhile} $3 < $2
        IntOp $4 $3 * 4
        IntPtrOp $4 $1 + $4
        System::Call '*$4(i .r4)'
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r4) p .r4'
        ${If} $4 P<> 0
          StrCpy $5 ""
          System::Call 'kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, *i ${NSIS_MAX_STRLEN})'
          System::Call 'kernel32::CloseHandle(p r4)'
          ${If} $5 != ""
            GetFullPathName /SHORT $5 $5
            ${If} $5 == $6
              StrCpy $0 1
              ${Break}
            ${EndIf}
          ${EndIf}
        ${EndIf}
        IntOp $3 $3 + 1
      ${Loop}
    ${EndIf}
    System::Free $1
  ${EndIf}
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro ProgramRunsFunction ""
!insertmacro ProgramRunsFunction "un."

; WaitForProgramToClose: returns once no copy of the program runs from the
; installation's folder, so that its files can be replaced or removed. While
; one runs the user is asked to close it; Cancel, or silent use, where there
; is no one to ask, ends the installer or uninstaller having changed nothing.
!macro WaitForProgramToCloseFunction PREFIX
Function ${PREFIX}WaitForProgramToClose
  Push $0
  ${Do}
    Call ${PREFIX}ProgramRuns
    Pop $0
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
    Push "the program is running ($INSTDIR\${APP}.exe): nothing was changed"
    Call ${PREFIX}Say
    ${If} ${Silent}
      SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    ${Else}
      SetErrorLevel ${EXIT_CANCELLED}
    ${EndIf}
    Quit
    retry:
  ${Loop}
  Pop $0
FunctionEnd
!macroend
!insertmacro WaitForProgramToCloseFunction ""
!insertmacro WaitForProgramToCloseFunction "un."

; A per-machine installation goes only into a folder inside Program Files,
; where a folder an administrator makes takes Program Files' rights: only
; administrators may change it, so no ordinary user can replace the
; uninstaller Apps runs with an administrator's rights. Elsewhere (C:\Tools)
; every user may usually change what is made. Pushes 1 when $INSTDIR is fit.
!macro FolderFitsModeFunction PREFIX
Function ${PREFIX}FolderFitsMode
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $0 1
  ${If} $InstallMode == AllUsers
    ; The folder as Windows will take it, "..", "." and "/" resolved
    ; (NSIS's own GetFullPathName wants a folder that is there already).
    StrCpy $1 ""
    System::Call 'kernel32::GetFullPathNameW(w "$INSTDIR", i ${NSIS_MAX_STRLEN}, w .r1, p 0)'
    ; A folder of its own inside it, not Program Files itself.
    StrCpy $0 0
    StrLen $2 "$PROGRAMFILES64\"
    StrCpy $3 $1 "" $2
    StrCpy $2 $1 $2
    ${If} $2 == "$PROGRAMFILES64\"
    ${AndIf} $3 != ""
      StrCpy $0 1
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd
!macroend
!insertmacro FolderFitsModeFunction ""
!insertmacro FolderFitsModeFunction "un."

; The directory page lets no unfit folder through.
Function .onVerifyInstDir
  Push $0
  Call FolderFitsMode
  Pop $0
  ${If} $0 = 0
    Pop $0
    Abort
  ${EndIf}
  Pop $0
FunctionEnd

Function RefuseUnfitFolder
  Push $0
  Call FolderFitsMode
  Pop $0
  ${If} $0 = 0
    MessageBox MB_OK|MB_ICONSTOP "$(FolderRefused)" /SD IDOK
    Push "a per-machine installation goes inside $PROGRAMFILES64, not into $INSTDIR: nothing was changed"
    Call Say
    SetErrorLevel ${EXIT_FOLDER_REFUSED}
    Quit
  ${EndIf}
  Pop $0
FunctionEnd

; The size Apps shows, in KiB: the installation's own files only, since the
; folder given may hold others.
Function WriteEstimatedSize
  ${GetSize} "$INSTDIR" "/M=${APP}.exe /S=0K /G=0" $0 $1 $2
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $1 $2 $3
  IntOp $0 $0 + $1
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
FunctionEnd

; How many of the folders above $INSTDIR this installation makes (those
; /D= names that are not there yet), and whether the user's registry gets
; its first uninstall entry: the uninstaller removes them again when empty,
; and nothing that was there before. Pushes the count; sets $1 to 1 when the
; parent key of the uninstall entries is new.
; An installation over an earlier one in the same folder keeps what that
; one made.
Function CountNewFolders
  Push $0
  Push $2
  StrCpy $0 0
  ${GetParent} $INSTDIR $2
  ${DoWhile} $2 != ""
    ${If} ${FileExists} "$2\*.*"
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
    ${GetParent} $2 $2
  ${Loop}
  StrCpy $1 0
  ClearErrors
  EnumRegKey $2 SHCTX "${UNINSTALL_PARENT_KEY}" 0
  ${If} ${Errors}
    StrCpy $1 1
  ${EndIf}
  ReadRegStr $2 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $2 == $INSTDIR
    ReadRegDWORD $2 SHCTX "${UNINSTALL_KEY}" "NewParentFolders"
    ${If} $2 > $0
      StrCpy $0 $2
    ${EndIf}
    ReadRegDWORD $2 SHCTX "${UNINSTALL_KEY}" "NewUninstallKey"
    ${If} $2 = 1
      StrCpy $1 1
    ${EndIf}
  ${EndIf}
  Pop $2
  Exch $0
FunctionEnd

; An earlier version installed in this mode is replaced in place: the mode
; has taken its folder from its entry. A newer one is replaced only when
; the user says so; silently it is kept, and nothing changes.
Function KeepNewerVersion
  Push $0
  Push $1
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} $0 "${VERSION}" $1
    ${If} $1 = 1
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(NewerInstalled)" /SD IDNO IDYES replace
      Push "version $0, newer than ${VERSION}, is installed in $INSTDIR: it was kept, nothing was changed"
      Call Say
      SetErrorLevel ${EXIT_NEWER_KEPT}
      Quit
      replace:
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Section
  ; The elevated copy has installed: this installer shows the last page.
  ${If} $Delegated = 1
    SetErrorLevel 0
    Return
  ${EndIf}
  ; Whatever stops the installation from here on gives the status of a
  ; failure, which NSIS alone would give as 2, the code of a damaged file.
  SetErrorLevel ${EXIT_FAILED}
  Call RefuseUnfitFolder
  Call KeepNewerVersion
  Call WaitForProgramToClose
  Call CountNewFolders
  Pop $0
  SetOutPath "$INSTDIR"
  File "/oname=${APP}.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${MENU_NAME}.lnk" "$INSTDIR\${APP}.exe" "" \
    "$INSTDIR\${APP}.exe" 0 SW_SHOWNORMAL "" "${MENU_NAME}"

  ; The entry under Apps: SHCTX is the machine's or the user's registry,
  ; following the install mode. The uninstaller runs in place (_?=, which
  ; takes the rest of the line, spaces and all): the caller then waits for
  ; it and gets its exit status.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${MENU_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\${APP}.exe$\",0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    "$\"$INSTDIR\uninstall.exe$\" /$InstallMode _?=$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    "$\"$INSTDIR\uninstall.exe$\" /$InstallMode /S _?=$INSTDIR"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; What the uninstaller removes besides the installation's own folder.
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NewParentFolders" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NewUninstallKey" $1
  Call WriteEstimatedSize
  SetErrorLevel 0
SectionEnd

; remove PATH: removes a file of the installation. One in use is removed
; when Windows restarts where that can be asked for and is safe: for a
; per-machine installation, whose folders only administrators may change.
; Elsewhere (the user's own folders, which the user's programs may change,
; and where a user may not ask for it) it stays, and is said to.
!macro RemoveFile PATH
  ClearErrors
  ${If} $InstallMode == AllUsers
    Delete /REBOOTOK "${PATH}"
  ${Else}
    Delete "${PATH}"
  ${EndIf}
  ${If} ${Errors}
    !insertmacro LeaveBehind "${PATH}"
  ${ElseIf} ${FileExists} "${PATH}"
    StrCpy $RestartPaths "$RestartPaths$\r$\n${PATH}"
    StrCpy $RestartLine "$RestartLine ${PATH};"
  ${EndIf}
!macroend

!macro LeaveBehind PATH
  StrCpy $LeftPaths "$LeftPaths$\r$\n${PATH}"
  StrCpy $LeftLine "$LeftLine ${PATH};"
!macroend

; The uninstaller's own file, which it cannot remove while it runs: a copy
; of it, started from a folder made for it alone, waits for this process to
; end, then removes that file and the folders it leaves empty. For an
; administrator that folder is in Windows' own temporary folder, where
; ordinary users may add but not change, and only administrators may change
; the copy's; for a user, whose uninstaller runs with no more rights than
; the user's own programs, it is made there all the same. Sets $LeftPaths or
; $RestartPaths when no copy could be started.
Function un.RemoveUninstaller
  Call un.MakeCopyFolder
  Pop $0
  StrCpy $1 0 ; started
  ${If} $0 != ""
    ClearErrors
    CopyFiles /SILENT "$EXEPATH" "$0\uninstall.exe"
    ${IfNot} ${Errors}
      System::Call 'kernel32::GetCurrentProcessId() i .r2'
      ReadRegDWORD $3 SHCTX "${UNINSTALL_KEY}" "NewParentFolders"
      StrCpy $4 ""
      ${If} $RestartPaths != ""
        StrCpy $4 "/FoldersAtRestart "
      ${EndIf}
      ; An elevated copy's starter runs from the same file, waiting for it
      ; to end: the file goes once both have.
      ${If} $ElevatedCopy = 1
        Call un.ParentProcessId
        Pop $5
        StrCpy $4 "$4/AlsoAfter=$5 "
      ${EndIf}
      ; A process's working folder cannot be removed: the copy's is its own.
      SetOutPath "$0"
      ClearErrors
      Exec '"$0\uninstall.exe" /RemoveAfter=$2 /Parents=$3 $4_?=$INSTDIR'
      ${IfNot} ${Errors}
        StrCpy $1 1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $1 = 0
    ${If} $0 != ""
      RMDir /r "$0"
    ${EndIf}
    !insertmacro RemoveFile "$INSTDIR\uninstall.exe"
    ${If} $InstallMode == AllUsers
      RMDir /REBOOTOK "$INSTDIR"
    ${Else}
      !insertmacro LeaveBehind "$INSTDIR"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Pushes a new, empty folder for the uninstaller's copy, or "" when none
; could be made. Made with rights for the system and administrators only
; (and, not elevated, its maker), and new each time: a folder of that name that is there already
; (planted, or held) is never used.
Function un.MakeCopyFolder
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  ; D:P: no rights from the folder above. Run elevated, the folder is owned
  ; by the administrators (O:BA), not by the user, whose own unelevated
  ; programs could otherwise rewrite its rights as its owner; otherwise
  ; the user, its owner (OW), may write it: there is no more to guard.
  System::Call 'shell32::IsUserAnAdmin() i .r3'
  ${If} $3 <> 0
    StrCpy $3 "O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)"
  ${Else}
    StrCpy $3 "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;OW)"
  ${EndIf}
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w r3, i 1, *p .r1, p 0) i .r2'
  StrCpy $0 ""
  ${If} $2 <> 0
    ; SECURITY_ATTRIBUTES: the length, the descriptor, no inheritance.
    System::Call '*(i 24, i 0, p r1, i 0, i 0) p .r2'
    ${For} $3 1 16
      System::Call 'kernel32::GetTickCount() i .r4'
      IntFmt $4 "%08X" $4
      StrCpy $4 "$WINDIR\Temp\${APP}-uninstall-$4$3"
      System::Call 'kernel32::CreateDirectoryW(w r4, p r2) i .r5'
      ${If} $5 <> 0
        StrCpy $0 $4
        ${Break}
      ${EndIf}
    ${Next}
    System::Free $2
    System::Call 'kernel32::LocalFree(p r1)'
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Pushes the id of the process that started this one, 0 when unknown.
Function un.ParentProcessId
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $0 0
  System::Call 'kernel32::GetCurrentProcessId() i .r1'
  ; TH32CS_SNAPPROCESS
  System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0) p .r2'
  ${If} $2 P<> -1
    ; PROCESSENTRY32W, 568 bytes in a 64-bit layout: th32ProcessID at 8,
    ; th32ParentProcessID at 32.
    System::Alloc 568
    Pop $3
    System::Call '*$3(i 568)'
    System::Call 'kernel32::Process32FirstW(p r2, p r3) i .r4'
    ${DoWhile} $4 <> 0
      System::Call '*$3(i, i, i .r4, i, p, i, i, i .r5)'
      ${If} $4 = $1
        StrCpy $0 $5
        ${Break}
      ${EndIf}
      System::Call 'kernel32::Process32NextW(p r2, p r3) i .r4'
    ${Loop}
    System::Free $3
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Waits for the process of id PROCESS (none when 0) to end.
Function un.WaitForProcess
  Exch $0
  ${If} $0 <> 0
    ; SYNCHRONIZE
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i r0) p .r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r0, i -1)' ; INFINITE
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
  ${EndIf}
  Pop $0
FunctionEnd

; The waiting copy's whole work, told the uninstaller's PROCESS id, the id
; of the process that started it and runs from the same file (ALSO, 0 for
; none), how many PARENTS of its folder the installation made, and whether
; files in those folders are left for Windows to remove at restart
; (AT_RESTART, 1 or 0; only ever for a per-machine installation): waits for
; both to end, however long the last page stays open, then removes the
; uninstaller's file, its folder and those parents when empty, or at
; restart after those files; and asks Windows to remove the copy itself
; when it restarts: a file in a folder only administrators may change.
; $INSTDIR is the uninstaller's folder.
Function un.RemoveUninstallerAfter
  Exch $0 ; AT_RESTART
  Exch
  Exch $1 ; PARENTS
  Exch 2
  Exch $2 ; ALSO
  Exch 3
  Exch $3 ; PROCESS
  Push $3
  Call un.WaitForProcess
  Push $2
  Call un.WaitForProcess
  Delete "$INSTDIR\uninstall.exe"
  StrCpy $3 $INSTDIR
  IntOp $1 $1 + 1
  ${DoWhile} $1 > 0
    ${If} $0 = 1
      RMDir /REBOOTOK $3
    ${Else}
      RMDir $3
    ${EndIf}
    ${GetParent} $3 $3
    IntOp $1 $1 - 1
  ${Loop}
  ; MOVEFILE_DELAY_UNTIL_REBOOT, which only an administrator may ask for.
  System::Call 'kernel32::MoveFileExW(w "$EXEPATH", p 0, i 4)'
  System::Call 'kernel32::MoveFileExW(w "$EXEDIR", p 0, i 4)'
  Pop $3
  Pop $0
  Pop $1
  Pop $2
FunctionEnd

Section "Uninstall"
  ; Whatever stops the uninstallation from here on gives the status of a
  ; failure.
  SetErrorLevel ${EXIT_FAILED}
  Call un.WaitForProgramToClose
  StrCpy $LeftPaths ""
  StrCpy $LeftLine ""
  StrCpy $RestartPaths ""
  StrCpy $RestartLine ""
  !insertmacro RemoveFile "$INSTDIR\${APP}.exe"
  !insertmacro RemoveFile "$SMPROGRAMS\${MENU_NAME}.lnk"
  ReadRegDWORD $3 SHCTX "${UNINSTALL_KEY}" "NewUninstallKey"
  Call un.RemoveUninstaller
  ClearErrors
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} ${Errors}
    !insertmacro LeaveBehind "${UNINSTALL_KEY}"
  ${ElseIf} $3 = 1
    DeleteRegKey /IfEmpty SHCTX "${UNINSTALL_PARENT_KEY}"
  ${EndIf}
  ${If} $LeftPaths != ""
    MessageBox MB_OK|MB_ICONSTOP "$(LeftBehind)$\r$\n$LeftPaths" /SD IDOK
    Push "left behind:$LeftLine"
    Call un.Say
    ; Stays: the uninstaller's status is the failure's.
  ${ElseIf} $RestartPaths != ""
    MessageBox MB_OK|MB_ICONINFORMATION "$(RemovedAtRestart)$\r$\n$RestartPaths" /SD IDOK
    Push "removed when Windows restarts:$RestartLine"
    Call un.Say
    SetErrorLevel ${EXIT_RESTART_NEEDED}
  ${Else}
    SetErrorLevel 0
  ${EndIf}
SectionEnd
