; The Kelvarrow screen saver for one user: no administrator rights, nothing outside the user's own
; folders and registry. Installing makes it the user's screen saver, as right-click Install does.
; makensis -DSCR=<Kelvarrow.scr> -DOUTFILE=<installer.exe> kelvarrow.nsi
; The saver is a 64-bit program, and so is its installer.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef SCR | OUTFILE
  !error "give -DSCR=<Kelvarrow.scr> and -DOUTFILE=<installer.exe>"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvarrow"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Kelvarrow Screen Saver"
Caption "Kelvarrow Screen Saver"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kelvarrow"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetOutPath "$INSTDIR"
  File "/oname=Kelvarrow.scr" "${SCR}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$INSTDIR\Kelvarrow.scr"
  ; Listed among the user's programs, to be removed from there.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kelvarrow Screen Saver"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kelvarrow.scr"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kelvarrow FC Supporters' Club"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The user's screen saver is left alone unless it is this one.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  StrCmp $0 "$INSTDIR\Kelvarrow.scr" 0 +2
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  Delete "$INSTDIR\Kelvarrow.scr"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; The settings the dialog stored.
  Delete "$APPDATA\Kelvarrow\KELVRSS.INI"
  RMDir "$APPDATA\Kelvarrow"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
