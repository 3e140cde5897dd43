; How a per-machine installation or uninstallation of airintake.nsi gets
; an administrator's rights. Included by install_mode.nsh, not made on its
; own.
;
; The installer and the uninstaller ask Windows for no rights (their manifest
; says asInvoker). One that needs them and has none starts the same file
; again through Windows' "runas" (the question for an administrator's
; rights), marked /ElevatedCopy, waits for it and ends with its status: No
; to Windows' question gives EXIT_CANCELLED, no elevated copy at all
; EXIT_NO_RIGHTS (interactively, the mode page stays for the user to choose
; again). What the copy is told, and which file it is, install_mode.nsh
; decides.
;
; What airintake.nsi defines before this is included: EXIT_CANCELLED,
; EXIT_NO_RIGHTS, the LangString NoRights, and the functions Say and
; un.Say.
;
; A test build (-DPRETEND_UNELEVATED, made by the installer's tests, never by
; scripts/windows.sh) takes every process but the elevated copy for one
; without an administrator's rights, so that Wine, where every process has
; them, goes the way of asking for them.

RequestExecutionLevel user

; 1 in the copy started through "runas".
Var ElevatedCopy

; SEE_MASK_NOCLOSEPROCESS, to wait for it; SEE_MASK_FLAG_NO_UI: the
; failure is said by the installer, in its own words.
!define SEE_MASK_FLAGS 0x440
!define ERROR_CANCELLED 1223
!define TokenElevationType 18
!define TokenElevationTypeLimited 3

!macro ElevationFunctions PREFIX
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
!insertmacro ElevationFunctions ""
!insertmacro ElevationFunctions "un."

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

; The pages the elevated copy shows instead, or that it showed already.
Function SkipInElevatedCopy
  ${If} $ElevatedCopy = 1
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
