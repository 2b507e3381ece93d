; The per-user installer of Tessimora for 64-bit Windows. No administrator rights (school PCs lock
; them): it installs under the user's own %LOCALAPPDATA%\Programs, makes two Start-menu shortcuts
; that start the program in its own folder (the pictures are found against the current folder), and
; an uninstaller that removes what was installed and keeps the pupil's study record
; (%LOCALAPPDATA%\tessimora). /S installs silently, /D=FOLDER (last) chooses the folder.
;   makensis -DVERSION=1.20 -DSTAGE=<the program's folder> -DLISTS=<folder of the file lists>
;            -DOUTFILE=<installer> tessimora.nsi
; scripts/windows writes the two file lists from the staged folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Tessimora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessimora"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tessimora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${STAGE}/../tessimora.ico"
UninstallIcon "${STAGE}/../tessimora.ico"
BrandingText "${NAME} ${VERSION}"

LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Tessimora"
  !include "${LISTS}\install.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of a shortcut is the output path when it is made.
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\Tessimora"
  CreateShortcut "$SMPROGRAMS\Tessimora\Tessimora.lnk" "$INSTDIR\tessimora.exe" "" "$INSTDIR\tessimora.exe" 0
  CreateShortcut "$SMPROGRAMS\Tessimora\学習の記録.lnk" "$INSTDIR\tessimora.exe" "--record" "$INSTDIR\tessimora.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tessimora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tessimora\Tessimora.lnk"
  Delete "$SMPROGRAMS\Tessimora\学習の記録.lnk"
  RMDir "$SMPROGRAMS\Tessimora"
  ; Only what was installed; a folder keeps anything else put there, and the study record lives
  ; elsewhere (%LOCALAPPDATA%\tessimora) and stays.
  !include "${LISTS}\uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
