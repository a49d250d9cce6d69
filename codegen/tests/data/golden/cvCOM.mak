# Microsoft Developer Studio Generated NMAKE File, Based on cvCOM.dsp
CFG=cvCOM - Win32 Release MinSize
CPP=cl.exe
MTL=midl.exe
RSC=rc.exe
OUTDIR=.\Release
INTDIR=.\Release
OutDir=.\Release

ALL : ".\cvCOM.dll" ".\Release\regsvr32.trg"

CLEAN :
   -@erase "$(INTDIR)\gen_fixture_code.obj"
   -@erase "$(INTDIR)\gen_fixture_intf.obj"
   -@erase "$(INTDIR)\cvCOM.obj"
   -@erase "$(INTDIR)\cvCOM.res"
   -@erase "$(INTDIR)\cvRTC.obj"
   -@erase "$(OUTDIR)\cvCOM.exp"
   -@erase "$(OUTDIR)\cvCOM.lib"
 -@erase "$(INTDIR)\vc140.idb"
  -@erase "$(INTDIR)\extra.obj"
  -@erase "$(INTDIR)\myalc.obj"
   -@erase ".\cvCOM.dll"
   -@erase ".\cvCOM.h"
   -@erase ".\cvCOM.tlb"
   -@erase ".\cvCOM_i.c"
   -@erase ".\Release\regsvr32.trg"

"$(OUTDIR)" :
    if not exist "$(OUTDIR)/$(NULL)" mkdir "$(OUTDIR)"

CPP_PROJ=/nologo /MT /O2 /Ob2 /Ot /Oi /GL /W3 /I "$(CORVANE_DIR)\include" /I "$(CORVANE_DIR)\include\engine" /I "$(CORVANE_DIR)\model\include" /I "$(CORVANE_DIR)\mapping\include" /I "$(CORVANE_DIR)\src\template" /I "D:\inc" /D "WIN32" /D "WIN64" /D "NDEBUG" /D "_WINDOWS" /D "_MBCS" /D "_USRDLL" /D "_ATL_DLL" /D "_ATL_MIN_CRT" /D "HAND" /Zp4 /Fo"Release\\" /Fd"Release\\" /FD /c

RSC_PROJ=/l 0x1009 /fo"$(INTDIR)\cvCOM.res" /d "NDEBUG"
BSC32=bscmake.exe
BSC32_FLAGS=/nologo /o"$(OUTDIR)\cvCOM.bsc"
BSC32_SBRS= \

LINK64=link.exe
LINK64_FLAGS=kernel32.lib gdi32.lib winspool.lib comdlg32.lib advapi32.lib shell32.lib ole32.lib oleaut32.lib uuid.lib odbc32.lib odbccp32.lib wsock32.lib user32.lib mylib.lib icon.res corvane.lib corvane_mil.lib /libpath:"D:\libs" /libpath:"<I>\lib" /libpath:"$(CORVANE_DIR)\lib\vc140" /nologo /subsystem:windows /dll /incremental:no /pdb:"$(OUTDIR)\cvCOM.pdb" /MACHINE:X64 /manifest:yes /manifestUac:"level='asInvoker' uiAccess='false'" /opt:ref /nodefaultlib:"libc.lib" /def:".\cvCOM.def" /out:".\cvCOM.dll" /implib:"$(OUTDIR)\cvCOM.lib"
DEF_FILE= \
   ".\cvCOM.def"
LINK64_OBJS= \
 "$(INTDIR)\cvCOM.obj" \
   "$(INTDIR)\cvCOM.res" \
   "$(INTDIR)\cvRTC.obj" \
   "$(INTDIR)\gen_fixture_intf.obj" \
   "$(INTDIR)\gen_fixture_code.obj" \
  "$(INTDIR)\extra.obj" \
  "$(INTDIR)\myalc.obj" 
".\cvCOM.dll" : "$(OUTDIR)" $(DEF_FILE) $(LINK64_OBJS)
    $(LINK64) @<<
    $(LINK64_FLAGS) $(LINK64_OBJS)
<<

OutDir=.\Release
TargetPath=.\cvCOM.dll
InputPath=.\cvCOM.dll
SOURCE="$(InputPath)"

"$(OUTDIR)\regsvr32.trg" : $(SOURCE) "$(INTDIR)" "$(OUTDIR)"
   <<tempfile.bat
 @echo off
   regsvr32 /c "$(TargetPath)"
 echo regsvr32 exec. time > "$(OutDir)\regsvr32.trg"
<<

.c{$(INTDIR)}.obj::
   $(CPP) @<<
   $(CPP_PROJ) $<
<<

.cpp{$(INTDIR)}.obj::
   $(CPP) @<<
   $(CPP_PROJ) $<
<<

.c{$(INTDIR)}.sbr::
   $(CPP) @<<
   $(CPP_PROJ) $<
<<

.cpp{$(INTDIR)}.sbr::
   $(CPP) @<<
   $(CPP_PROJ) $<
<<

.cxx{$(INTDIR)}.sbr::
   $(CPP) @<<
   $(CPP_PROJ) $<
<<

MTL_PROJ=
!IF "$(NO_EXTERNAL_DEPS)" != "1"
!IF EXISTS("cvCOM.dep")
!INCLUDE "cvCOM.dep"
!ELSE
!MESSAGE Warning: cannot find "cvCOM.dep"
!ENDIF
!ENDIF

SOURCE=<I>/Gen\gen_fixture_code.cpp
CPP_SWITCHES=/nologo /MT /W3  /O2 /Ob2 /Ot /Oi /GL  /I "$(CORVANE_DIR)\include" /I "$(CORVANE_DIR)\include\engine" /I "$(CORVANE_DIR)\model\include" /I "$(CORVANE_DIR)\src\template" /D "WIN32" /D "NDEBUG" /D "_WINDOWS" /D "_MBCS" /D "_USRDLL" /D "_ATL_DLL" /D "_ATL_MIN_CRT" /Fo"Release\\" /Fd"Release\\" /FD /c
"$(INTDIR)\gen_fixture_code.obj" : $(SOURCE) "$(INTDIR)"
   $(CPP) @<<
  $(CPP_SWITCHES) $(SOURCE)
<<

SOURCE=<I>/Gen\gen_fixture_intf.cpp
CPP_SWITCHES=/nologo /MT /W3  /O2 /Ob2 /Ot /Oi /GL  /I "$(CORVANE_DIR)\include" /I "$(CORVANE_DIR)\include\engine" /I "$(CORVANE_DIR)\model\include" /I "$(CORVANE_DIR)\src\template" /D "WIN32" /D "NDEBUG" /D "_WINDOWS" /D "_MBCS" /D "_USRDLL" /D "_ATL_DLL" /D "_ATL_MIN_CRT" /Fo"Release\\" /Fd"Release\\" /FD /c
"$(INTDIR)\gen_fixture_intf.obj" : $(SOURCE) "$(INTDIR)"
   $(CPP) @<<
  $(CPP_SWITCHES) $(SOURCE)
<<


SOURCE=<I>/Runtime\extra.cpp 
"$(INTDIR)\extra.obj" : $(SOURCE) "$(INTDIR)" 
  $(CPP) $(CPP_PROJ) $(SOURCE)

SOURCE=D:\src\my.calc.cpp 
"$(INTDIR)\myalc.obj" : $(SOURCE) "$(INTDIR)" 
  $(CPP) $(CPP_PROJ) $(SOURCE)

SOURCE=.\cvCOM.cpp
"$(INTDIR)\cvCOM.obj" : $(SOURCE) "$(INTDIR)"

SOURCE=.\cvCOM.idl
MTL_SWITCHES=/tlb ".\cvCOM.tlb" /h "cvCOM.h" /iid "cvCOM_i.c" /Oicf
".\cvCOM.tlb"  ".\cvCOM.h" ".\cvCOM_i.c" : $(SOURCE) "$(INTDIR)"
   $(MTL) @<<
  $(MTL_SWITCHES) $(SOURCE)
<<

SOURCE=.\cvCOM.rc
"$(INTDIR)\cvCOM.res" : $(SOURCE) "$(INTDIR)"
   $(RSC) $(RSC_PROJ) $(SOURCE)


SOURCE=.\cvRTC.cpp
"$(INTDIR)\cvRTC.obj" : $(SOURCE) "$(INTDIR)"
