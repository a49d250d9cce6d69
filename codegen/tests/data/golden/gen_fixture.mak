# Microsoft Developer Studio Generated NMAKE File, Based on gen_fixture.dsp
CFG=Win32 Release
!IF "$(OS)" == "Windows_NT"
NULL=
!ELSE
NULL=nul
!ENDIF
CPP=cl.exe
RSC=rc.exe
!IF  "$(CFG)" == "Win32 Release"
OUTDIR=<S>/build\Release
INTDIR=<S>/build\Release
ALL : "<S>/build\gen_fixture.exe"
CLEAN :
 -@erase "$(INTDIR)\gen_fixture_code.obj"
   -@erase "$(INTDIR)\gen_fixture_intf.obj"
 -@erase "$(INTDIR)\gen_fixture.pch"
  -@erase "$(INTDIR)\extra.obj"
  -@erase "$(INTDIR)\myalc.obj"
 -@erase "$(INTDIR)\vc140.idb"
 -@erase "<S>/build\gen_fixture.exe"

"$(OUTDIR)" :
    if not exist "$(OUTDIR)/$(NULL)" mkdir "$(OUTDIR)"

CPP_PROJ=/nologo /MT /O2 /Ob2 /Ot /Oi /GL /W3 /EHsc /I "$(CORVANE_DIR)" /I "$(CORVANE_DIR)/include" /I "$(CORVANE_DIR)/feature/include" /I "$(CORVANE_DIR)/sprite/include" /I "C:\Corvane\Model/include" /I "$(CORVANE_DIR)/mapping/include" /I "$(CORVANE_DIR)/include/engine" /I "$(CORVANE_DIR)/model/engine" /I "$(CORVANE_DIR)/src/template" /I "C:\Corvane\Gen" /I "D:\inc" /D "WIN32" /wd4819 /wd4290 /wd4800 /D "NDEBUG" /D "_CONSOLE" /D "_MBCS" /D _CRT_SECURE_NO_WARNINGS /D _CRT_SECURE_NO_DEPRECATE /D "HAND" /Zp4 /D _VConsole /Fp"Release\gen_fixture.pch" /Fo"Release\\" /Fd"Release\\" /FD /c

RSC_PROJ=/l 0x409 /fo"$(INTDIR)\gen_fixture.res" /d "NDEBUG" /d "_AFXDLL" 
BSC32=bscmake.exe
BSC32_FLAGS=/nologo /o"$(OUTDIR)\gen_fixture.bsc"
BSC32_SBRS= \

LINK32=link.exe
LINK32_FLAGS=mpr.lib netapi32.lib ws2_32.lib comctl32.lib kernel32.lib gdi32.lib winspool.lib comdlg32.lib advapi32.lib iphlpapi.lib shell32.lib ole32.lib oleaut32.lib uuid.lib odbc32.lib odbccp32.lib wsock32.lib opengl32.lib glu32.lib glut32.lib sdl.lib sdl_image.lib freetype.lib obtc.lib obtt.lib draw_font.lib features.lib user32.lib mylib.lib icon.res corvane.lib corvane_mil.lib /libpath:"<I>\lib" /manifest /manifestfile:"$(OUTDIR)\gen_fixture.exe.intermediate.manifest" /libpath:"<I>\lib\vc140" /libpath:"D:\libs" /nologo /subsystem:console  /incremental:no /pdb:"$(OUTDIR)\gen_fixture.pdb" /MACHINE:X86 /nodefaultlib:"libc.lib"  /out:"<S>/build\gen_fixture.exe" /STACK:8000000

LINK32_OBJS= \
   "$(INTDIR)\gen_fixture_code.obj" \
 "$(INTDIR)\gen_fixture_intf.obj" \
  "$(INTDIR)\extra.obj" \
  "$(INTDIR)\myalc.obj" 
"<S>/build\gen_fixture.exe" : "$(OUTDIR)" $(DEF_FILE) $(LINK32_OBJS)
    $(LINK32) @<<
  $(LINK32_FLAGS) $(LINK32_OBJS)
<<

END:
  mt.exe -nologo -manifest $(OUTDIR)/gen_fixture.exe.intermediate.manifest -outputresource:<S>/build\gen_fixture.exe;#1

!ENDIF 
.c{$(INTDIR)}.obj::
   $(CPP) @<<    
   $(CPP_PROJ) $< 
<<  
.cpp{$(INTDIR)}.obj:: 
   $(CPP) @<<   
   $(CPP_PROJ) $<  
<<  
.cxx{$(INTDIR)}.obj::  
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
!IF  "$(CFG)" == "Win32 Release"

SOURCE=C:\Corvane\Gen\gen_fixture_code.cpp 
"$(INTDIR)\gen_fixture_code.obj" : $(SOURCE) "$(INTDIR)" 
 $(CPP) $(CPP_PROJ) $(SOURCE)  

SOURCE=C:\Corvane\Gen\gen_fixture_intf.cpp 
"$(INTDIR)\gen_fixture_intf.obj" : $(SOURCE) "$(INTDIR)" 
   $(CPP) $(CPP_PROJ) $(SOURCE)

SOURCE=<S>/build\extra.cpp 
"$(INTDIR)\extra.obj" : $(SOURCE) "$(INTDIR)" 
 $(CPP) $(CPP_PROJ) $(SOURCE)

SOURCE=D:\src\my.calc.cpp 
"$(INTDIR)\myalc.obj" : $(SOURCE) "$(INTDIR)" 
 $(CPP) $(CPP_PROJ) $(SOURCE)
!ENDIF 
