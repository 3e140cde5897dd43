; A small Windows program for the installer's tests (windows_installer.sh),
; standing in for what else may run on a user's machine:
;   probe.exe /Mutex=NAME /Ready=FILE /Stop=FILE
;       holds the mutexes Global\NAME and Local\NAME, as any program may,
;       from when FILE (Ready) is written until FILE (Stop) appears
;   probe.exe /Hold=PATH /Ready=FILE /Stop=FILE
;       holds PATH open, sharing nothing, over the same span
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
  FileOpen $1 "$EXEPATH.ran" w
  FileWrite $1 $0
  FileClose $1
SectionEnd
