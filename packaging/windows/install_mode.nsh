; The two install modes of airintake.nsi, and how a per-machine one gets an
; administrator's rights. Included by airintake.nsi, not made on its own.
;
; The installer and the uninstaller ask Windows for no rights (their manifest
; says asInvoker): a per-user installation and uninstallation run with the
; user's own, never elevated. A per-machine one started without an
; administrator's rights starts the same file again through Windows' "runas"
; (the question for an administrator's rights), marked /ElevatedCopy, waits
; for it and ends with its status: No to Windows' question gives
; EXIT_CANCELLED, no elevated copy at all EXIT_NO_RIGHTS (interactively,
; the mode page stays for the user to choose again). The elevated copy
; is told only the mode, whether it is silent, and /D= (which
; FolderFitsMode holds inside Program Files); everything else it reads
; again from the machine's registry. It is the file the user started (an
; installer), or the uninstaller inside Program Files, never NSIS's copy of
; it in the user's temporary folder.
;
; What airintake.nsi defines before it includes this: APP, UNINSTALL_KEY,
; EXIT_CANCELLED, EXIT_FOLDER_REFUSED, EXIT_NO_RIGHTS, the LangStrings named
; here, the functions Say, un.Say, FolderFitsMode, and the variable
; GivenFolder.
;
; A test build (-DPRETEND_UNELEVATED, made by the installer's tests, never by
; scripts/windows.sh) takes every process but the elevated copy for one
; without an administrator's rights, so that Wine, where every process has
; them, goes the way of asking for them.

!include nsDialogs.nsh

RequestExecutionLevel user

; AllUsers or CurrentUser: SHCTX, $SMPROGRAMS and the default folder follow it.
Var InstallMode
; 1 in the copy started through "runas".
Var ElevatedCopy
; 1 in an installer whose elevated copy has installed: it only shows the last page.
Var Delegated
Var ModePage.AllUsers
Var ModePage.CurrentUser

; SEE_MASK_NOCLOSEPROCESS, to wait for it; SEE_MASK_FLAG_NO_UI: the
; failure is said by the installer, in its own words.
!define SEE_MASK_FLAGS 0x440
!define ERROR_CANCELLED 1223
!define TokenElevationType 18
!define TokenElevationTypeLimited 3

!macro ModeFunctions PREFIX
; Pushes 1 when this process has an administrator's rights.
Function ${PREFIX}HasAdminRights
  Push $0
  System::Call 'shell32::IsUserAnAdmin() i .r0'
  !ifdef PRETEND_UNELEVATED
    ${If} $ElevatedCopy <> 1
      StrCpy $0 0
    ${EndIf}
  !endif
  ${If} $0 <> 0
    StrCpy $0 1
  ${EndIf}
  Exch $0
FunctionEnd

; RunElevatedCopy FILE PARAMETERS WINDOW: starts FILE again with
; PARAMETERS through "runas", waits for it, and pushes its exit status;
; "refused" when the user said No to Windows' question, "unstarted" when
; Windows started nothing. WINDOW (0 for none) owns the question, and is
; hidden while the copy runs.
Function ${PREFIX}RunElevatedCopy
  Exch $2 ; WINDOW
  Exch
  Exch $1 ; PARAMETERS
  Exch 2
  Exch $0 ; FILE
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  ; SHELLEXECUTEINFOW holds pointers to its texts: each gets a block of its own.
  System::Call '*(&w16 "runas") p .r3'
  System::Call '*(&w${NSIS_MAX_STRLEN} r0) p .r4'
  System::Call '*(&w${NSIS_MAX_STRLEN} r1) p .r5'
  ; cbSize, fMask, hwnd, lpVerb, lpFile, lpParameters, lpDirectory, nShow
  ; (SW_SHOWNORMAL), hInstApp, lpIDList, lpClass, hkeyClass, dwHotKey,
  ; hIcon, hProcess, with the padding of a 64-bit layout: 112 bytes.
  System::Call '*(i 112, i ${SEE_MASK_FLAGS}, p r2, p r3, p r4, p r5, p 0, i 1, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r6'
  System::Call 'shell32::ShellExecuteExW(p r6) i .r7 ?e'
  Pop $1
  ${If} $7 = 0
    ${If} $1 = ${ERROR_CANCELLED}
      StrCpy $0 refused
    ${Else}
      StrCpy $0 unstarted
    ${EndIf}
  ${Else}
    System::Call '*$6(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r7)'
    StrCpy $0 unstarted
    ${If} $7 P<> 0
      ; The window gives way to the copy's once Windows has started it.
      ${If} $2 P<> 0
        System::Call 'user32::ShowWindow(p r2, i 0)' ; SW_HIDE
      ${EndIf}
      System::Call 'kernel32::WaitForSingleObject(p r7, i -1)' ; INFINITE
      System::Call 'kernel32::GetExitCodeProcess(p r7, *i .r0)'
      System::Call 'kernel32::CloseHandle(p r7)'
    ${EndIf}
  ${EndIf}
  System::Free $6
  System::Free $5
  System::Free $4
  System::Free $3
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; EndAsElevatedCopyDid RESULT: ends this process with the status of its
; elevated copy, which RunElevatedCopy pushed as RESULT, saying why when it
; is not done: the copy's own lines went to no one.
Function ${PREFIX}EndAsElevatedCopyDid
  Exch $0
  ${If} $0 == refused
    Push "No was said to Windows' question for an administrator's rights: nothing was changed"
    Call ${PREFIX}Say
    StrCpy $0 ${EXIT_CANCELLED}
  ${ElseIf} $0 == unstarted
    MessageBox MB_OK|MB_ICONSTOP "$(NoRights)" /SD IDOK
    Push "Windows started nothing with an administrator's rights: nothing was changed"
    Call ${PREFIX}Say
    StrCpy $0 ${EXIT_NO_RIGHTS}
  ${ElseIf} $0 <> 0
    Push "run with an administrator's rights, it ended with status $0"
    Call ${PREFIX}Say
  ${EndIf}
  SetErrorLevel $0
  Quit
FunctionEnd

; ModeFromCommandLine DEFAULT: pushes AllUsers or CurrentUser, as the
; command line says, DEFAULT when it says neither; sets $ElevatedCopy.
Function ${PREFIX}ModeFromCommandLine
  Exch $0
  Push $1
  Push $2
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/ElevatedCopy" $2
  ${If} ${Errors}
    StrCpy $ElevatedCopy 0
  ${Else}
    StrCpy $ElevatedCopy 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $0 CurrentUser
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    StrCpy $0 AllUsers
  ${EndIf}
  ; The elevated copy is always per machine.
  ${If} $ElevatedCopy = 1
    StrCpy $0 AllUsers
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; An elevated copy that has no administrator's rights after all (Windows
; gave the user's own, as with its question turned off) asks no further.
Function ${PREFIX}RefuseCopyWithoutRights
  Push $0
  Call ${PREFIX}HasAdminRights
  Pop $0
  ${If} $0 = 0
  ${AndIf} $ElevatedCopy = 1
    MessageBox MB_OK|MB_ICONSTOP "$(NoRights)" /SD IDOK
    Push "a per-machine installation needs an administrator's rights, and Windows gave none: nothing was changed"
    Call ${PREFIX}Say
    SetErrorLevel ${EXIT_NO_RIGHTS}
    Quit
  ${EndIf}
  Pop $0
FunctionEnd
!macroend
!insertmacro ModeFunctions ""
!insertmacro ModeFunctions "un."

; Pushes 1 when this process is an administrator's whose rights Windows
; holds back until asked (a "limited" token): such a user installs per
; machine unless told otherwise.
Function MayElevate
  Push $0
  Push $1
  Push $2
  Call HasAdminRights
  Pop $0
  ${If} $0 = 0
    System::Call 'kernel32::GetCurrentProcess() p .r1'
    ; TOKEN_QUERY
    System::Call 'advapi32::OpenProcessToken(p r1, i 8, *p .r1) i .r0'
    ${If} $0 <> 0
      System::Call 'advapi32::GetTokenInformation(p r1, i ${TokenElevationType}, *i .r2, i 4, *i .r0) i .r0'
      ${If} $0 <> 0
      ${AndIf} $2 = ${TokenElevationTypeLimited}
        StrCpy $0 1
      ${Else}
        StrCpy $0 0
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    !ifdef PRETEND_UNELEVATED
      StrCpy $0 1
    !endif
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; SetInstallMode MODE: the mode, its registry and Start menu, and its
; folder: an earlier installation's, from that mode's own uninstall entry
; (the machine's registry or the user's: nothing in the user's moves a
; per-machine installation), else the mode's default; the folder given with
; /D= over both.
Function SetInstallMode
  Exch $0
  StrCpy $InstallMode $0
  ${If} $0 == AllUsers
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\${APP}"
  ${Else}
    SetShellVarContext current
    ; FOLDERID_UserProgramFiles
    GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
    ${EndIf}
    StrCpy $INSTDIR "$INSTDIR\${APP}"
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${EndIf}
  Pop $0
FunctionEnd

; The parameters of the installer's elevated copy: the mode, silence, and
; the folder given, last as NSIS wants it.
Function ElevatedCopyParameters
  Push $0
  StrCpy $0 "/AllUsers /ElevatedCopy"
  ${If} ${Silent}
    StrCpy $0 "$0 /S"
  ${EndIf}
  ${If} $GivenFolder != ""
    StrCpy $0 "$0 /D=$GivenFolder"
  ${EndIf}
  Exch $0
FunctionEnd

; The installer's start: the mode, per machine by default for an
; administrator (elevated or not yet), per user otherwise; /AllUsers and
; /CurrentUser choose. A silent per-machine installation without an
; administrator's rights hands over to its elevated copy at once; an
; interactive one does when its mode page is left.
Function InitInstallMode
  Push $0
  Call MayElevate
  Pop $0
  ${If} $0 = 1
    StrCpy $0 AllUsers
  ${Else}
    StrCpy $0 CurrentUser
  ${EndIf}
  Push $0
  Call ModeFromCommandLine
  Call SetInstallMode
  Call RefuseCopyWithoutRights
  ${If} ${Silent}
  ${AndIf} $InstallMode == AllUsers
    Call HasAdminRights
    Pop $0
    ${If} $0 = 0
      Call ElevatedCopyParameters
      Pop $0
      Push $EXEPATH
      Push $0
      Push 0
      Call RunElevatedCopy
      Call EndAsElevatedCopyDid
    ${EndIf}
  ${EndIf}
  Pop $0
FunctionEnd

; The uninstaller's start: the mode its Apps entry gave (/AllUsers,
; /CurrentUser), else per machine when its folder is the machine's
; installation. A per-machine uninstallation runs only for the folder the
; machine's registry names, inside Program Files; without an
; administrator's rights it hands over to the elevated copy of the
; uninstaller in that folder, which only administrators may change.
Function un.InitInstallMode
  Push $0
  Push $1
  Push $2
  ; The machine's installation, however the uninstaller's folder was
  ; written (short names, case); from here on in the registry's words.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCpy $0 CurrentUser
  ${If} $1 != ""
    GetFullPathName /SHORT $2 $1
    GetFullPathName /SHORT $0 $INSTDIR
    ${If} $2 != ""
    ${AndIf} $2 == $0
      StrCpy $0 AllUsers
    ${Else}
      StrCpy $1 ""
      StrCpy $0 CurrentUser
    ${EndIf}
  ${EndIf}
  Push $0
  Call un.ModeFromCommandLine
  Pop $InstallMode
  ${If} $InstallMode == AllUsers
    SetShellVarContext all
    ${If} $1 != ""
      StrCpy $INSTDIR $1
    ${EndIf}
    Call un.FolderFitsMode
    Pop $0
    ${If} $0 = 0
    ${OrIf} $1 == ""
      Push "$INSTDIR is not the per-machine installation in $PROGRAMFILES64: nothing was changed"
      Call un.Say
      SetErrorLevel ${EXIT_FOLDER_REFUSED}
      Quit
    ${EndIf}
    Call un.RefuseCopyWithoutRights
    Call un.HasAdminRights
    Pop $0
    ${If} $0 = 0
      StrCpy $0 "/AllUsers /ElevatedCopy"
      ${If} ${Silent}
        StrCpy $0 "$0 /S"
      ${EndIf}
      ; Its folder is no working folder of this process, which the copy
      ; could not remove.
      SetOutPath $SYSDIR
      Push "$INSTDIR\uninstall.exe"
      Push "$0 _?=$INSTDIR"
      Push 0
      Call un.RunElevatedCopy
      Call un.EndAsElevatedCopyDid
    ${EndIf}
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The mode page, for the user to choose; it says which choice asks for an
; administrator's rights. The elevated copy shows none: its mode is chosen.
Function ModePageShow
  ${If} $ElevatedCopy = 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 2u 100% 42u "$(ModeTop)"
  Pop $0
  Call HasAdminRights
  Pop $0
  ${If} $0 = 1
    ${NSD_CreateRadioButton} 15u 50u -15u 10u "$(ModeAllUsers)"
  ${Else}
    ${NSD_CreateRadioButton} 15u 50u -15u 10u "$(ModeAllUsersAsks)"
  ${EndIf}
  Pop $ModePage.AllUsers
  ${NSD_CreateRadioButton} 15u 70u -15u 10u "$(ModeCurrentUser)"
  Pop $ModePage.CurrentUser
  ${If} $InstallMode == AllUsers
    ${NSD_Check} $ModePage.AllUsers
  ${Else}
    ${NSD_Check} $ModePage.CurrentUser
  ${EndIf}
  ${NSD_OnClick} $ModePage.AllUsers ModePageClicked
  ${NSD_OnClick} $ModePage.CurrentUser ModePageClicked
  Call ShowShieldOnNext
  nsDialogs::Show
FunctionEnd

Function ModePageClicked
  Pop $0 ; the choice clicked
  Call ShowShieldOnNext
FunctionEnd

; Windows' shield on Next while the choice made asks for an administrator's
; rights, as Windows' own buttons show it.
Function ShowShieldOnNext
  Call HasAdminRights
  Pop $0
  ${NSD_GetState} $ModePage.AllUsers $1
  ${If} $0 = 0
  ${AndIf} $1 = ${BST_CHECKED}
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  GetDlgItem $1 $HWNDPARENT 1 ; Next
  SendMessage $1 ${BCM_SETSHIELD} 0 $0
FunctionEnd

Function HideShieldOnNext
  GetDlgItem $0 $HWNDPARENT 1
  SendMessage $0 ${BCM_SETSHIELD} 0 0
FunctionEnd

; Leaving the mode page per machine without an administrator's rights
; hands the rest to the elevated copy, this installer's window hidden
; meanwhile: once it has installed, this one shows the last page, whose
; "Run" then starts the program with the user's own rights. No to Windows'
; question, or no copy started, stays on the page, for the user to choose
; again.
Function ModePageLeave
  Call HideShieldOnNext
  ${NSD_GetState} $ModePage.AllUsers $0
  ${If} $0 = ${BST_CHECKED}
    Push AllUsers
  ${Else}
    Push CurrentUser
  ${EndIf}
  Call SetInstallMode
  ${If} $InstallMode != AllUsers
    Return
  ${EndIf}
  Call HasAdminRights
  Pop $0
  ${If} $0 = 1
    Return
  ${EndIf}
  Call ElevatedCopyParameters
  Pop $0
  Push $EXEPATH
  Push $0
  Push $HWNDPARENT
  Call RunElevatedCopy
  Pop $0
  ${If} $0 == unstarted
    MessageBox MB_OK|MB_ICONSTOP "$(NoRights)"
  ${EndIf}
  ${If} $0 == refused
  ${OrIf} $0 == unstarted
    BringToFront
    Call ShowShieldOnNext
    Abort
  ${EndIf}
  ${If} $0 <> 0
    Push $0
    Call EndAsElevatedCopyDid
  ${EndIf}
  StrCpy $Delegated 1
  ReadRegStr $INSTDIR HKLM "${UNINSTALL_KEY}" "InstallLocation"
  BringToFront
FunctionEnd

; The pages the elevated copy shows instead, or that it showed already.
Function SkipInElevatedCopy
  ${If} $ElevatedCopy = 1
    Abort
  ${EndIf}
FunctionEnd

Function SkipWhenDelegated
  ${If} $Delegated = 1
    Abort
  ${EndIf}
FunctionEnd

; The elevated copy's first page: the pages before it were the starter's.
Function NoWayBackInElevatedCopy
  ${If} $ElevatedCopy = 1
    GetDlgItem $0 $HWNDPARENT 3 ; Back
    EnableWindow $0 0
  ${EndIf}
FunctionEnd
