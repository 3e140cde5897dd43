; The two install modes of airintake.nsi, per machine and per user, and
; which of them asks for an administrator's rights (elevation.nsh says
; how). Included by airintake.nsi, not made on its own.
;
; A per-user installation and uninstallation run with the user's own rights,
; never elevated. A per-machine one started without an administrator's
; rights hands over to its elevated copy, told only the mode, whether it is
; silent, and /D= (which FolderFitsMode holds inside Program Files);
; everything else it reads again from the machine's registry. The copy is
; the file the user started (an installer), or the uninstaller inside
; Program Files, never NSIS's copy of it in the user's temporary folder.
;
; What airintake.nsi defines before it includes this: APP, UNINSTALL_KEY,
; EXIT_CANCELLED, EXIT_FOLDER_REFUSED, EXIT_NO_RIGHTS, the LangStrings named
; here and in elevation.nsh, the functions Say, un.Say, FolderFitsMode,
; un.FolderFitsMode, and the variable GivenFolder.

!include nsDialogs.nsh

; AllUsers or CurrentUser: SHCTX, $SMPROGRAMS and the default folder follow it.
Var InstallMode
; 1 in an installer whose elevated copy has installed: it only shows the last page.
Var Delegated
Var ModePage.AllUsers
Var ModePage.CurrentUser

!include "elevation.nsh"

!macro ModeFunctions PREFIX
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
!macroend
!insertmacro ModeFunctions ""
!insertmacro ModeFunctions "un."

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


Function SkipWhenDelegated
  ${If} $Delegated = 1
    Abort
  ${EndIf}
FunctionEnd

