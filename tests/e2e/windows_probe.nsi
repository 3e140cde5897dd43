; A small Windows program for the installer's tests (windows_installer.sh),
; standing in for what else may run on a user's machine:
;   probe.exe /Mutex=NAME /Ready=FILE /Stop=FILE
;       holds the mutexes Global\NAME and Local\NAME, as any program may,
;       from when FILE (Ready) is written until FILE (Stop) appears
;   probe.exe /Hold=PATH /Ready=FILE /Stop=FILE
;       holds PATH open, sharing nothing, over the same span
;   probe.exe /BoxText=FILE
;       writes into FILE (UTF-16) the text of the message box that has the
;       focus, then the texts of its buttons, a line each: what a user
;       reads in it
;   probe.exe (anything else)
;       writes its command line into a file beside itself, named after it
;       with ".ran" added, and ends: planted where a program might be run
;       from, it shows whether it was
; Made by the test with: makensis -DOUTFILE=probe.exe windows_probe.nsi

!ifndef OUTFILE
  !error "define OUTFILE"
!endif
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "${OUTFILE}"
!include FileFunc.nsh
!include LogicLib.nsh

; Waits, holding whatever was taken, until the Stop file appears.
Function HoldUntilStopped
  ${GetOptions} $0 "/Ready=" $1
  ${GetOptions} $0 "/Stop=" $2
  FileOpen $3 $1 w
  FileClose $3
  ${DoUntil} ${FileExists} $2
    Sleep 50
  ${Loop}
FunctionEnd

; Writes into the file $3 a line: the text of the control of id $4 in the
; window $2, when it has one.
Function WriteControlText
  System::Call 'user32::GetDlgItem(p r2, i r4) p .r5'
  ${If} $5 P<> 0
    System::Call 'user32::GetWindowTextW(p r5, w .r6, i ${NSIS_MAX_STRLEN})'
    FileWriteUTF16LE $3 "$6$\r$\n"
  ${EndIf}
FunctionEnd

Section
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/Mutex=" $1
  ${IfNot} ${Errors}
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w "Global\$1") p .r4'
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w "Local\$1") p .r5'
    Call HoldUntilStopped
    Return
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/Hold=" $1
  ${IfNot} ${Errors}
    ; GENERIC_READ, no sharing, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w r1, i 0x80000000, i 0, p 0, i 3, i 0, p 0) p .r4'
    Call HoldUntilStopped
    Return
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/BoxText=" $1
  ${IfNot} ${Errors}
    System::Call 'user32::GetForegroundWindow() p .r2'
    FileOpen $3 $1 w
    ; The box's text (id 0xFFFF), then its buttons by their ids: IDOK,
    ; IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO.
    StrCpy $4 0xFFFF
    Call WriteControlText
    ${For} $4 1 7
      Call WriteControlText
    ${Next}
    FileClose $3
    Return
  ${EndIf}
  FileOpen $1 "$EXEPATH.ran" w
  FileWrite $1 $0
  FileClose $1
SectionEnd
