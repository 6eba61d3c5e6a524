; The Kelvarrow screen saver for one user: no administrator rights, nothing outside the user's own
; folders and registry. Installing makes it the user's screen saver, as right-click Install does.
; makensis -DSCR=<Kelvarrow.scr> -DOUTFILE=<installer.exe> -DVERSION=<x.y.z> kelvarrow.nsi
; (the version is the CMake project's: scripts/version.sh prints it)
; The saver is a 64-bit program, and so is its installer.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
; The same program gives the same installer: no file times inside it.
SetDateSave off

!ifndef SCR | OUTFILE | VERSION
  !error "give -DSCR=<Kelvarrow.scr>, -DOUTFILE=<installer.exe> and -DVERSION=<x.y.z>"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvarrow"
!define DESKTOP_KEY "Control Panel\Desktop"

Name "Kelvarrow Screen Saver ${VERSION}"
Caption "Kelvarrow Screen Saver ${VERSION}"
; The installer's own version record, as Windows shows it in the file's properties.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Kelvarrow Screen Saver"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Kelvarrow Screen Saver ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "Kelvarrow FC Supporters' Club"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Kelvarrow FC Supporters' Club"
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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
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
