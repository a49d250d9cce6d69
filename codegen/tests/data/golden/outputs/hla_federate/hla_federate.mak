# Microsoft Developer Studio Generated NMAKE File, Based on hla_federate.dsp
CFG=Win32 Release
!IF "$(OS)" == "Windows_NT"
NULL=
!ELSE
NULL=nul
!ENDIF
CPP=cl.exe
RSC=rc.exe
!IF  "$(CFG)" == "Win32 Release"
OUTDIR=<out>\Release
INTDIR=<out>\Release
ALL : "<out>\hla_federate.exe"
CLEAN :
 -@erase "$(INTDIR)\hla_federate_code.obj"
   -@erase "$(INTDIR)\hla_federate_intf.obj"
 -@erase "$(INTDIR)\hla_federate.pch"
 -@erase "<out>\hla_federate.exe"

"$(OUTDIR)" :
    if not exist "$(OUTDIR)/$(NULL)" mkdir "$(OUTDIR)"

CPP_PROJ=/nologo /MD /O2 /Ob2 /Ot /Oi  /W3 /EHsc /I "$(CORVANE_DIR)" /I "$(CORVANE_DIR)/include" /I "$(CORVANE_DIR)/feature/include" /I "$(CORVANE_DIR)/sprite/include" /I "<install>/Model/include" /I "$(CORVANE_DIR)/mapping/include" /I "$(CORVANE_DIR)/include/engine" /I "$(CORVANE_DIR)/model/engine" /I "$(CORVANE_DIR)/src/template" /I "<out>" /D "WIN32" /wd4819 /wd4290 /wd4800 /D "NDEBUG" /D "_CONSOLE" /D "_MBCS" /D "_AFXDLL" /D _CRT_SECURE_NO_WARNINGS /D _CRT_SECURE_NO_DEPRECATE /D _VConsole /Fp"Release\hla_federate.pch" /Fo"Release\\" /Fd"Release\\" /FD /c

RSC_PROJ=/l 0x409 /fo"$(INTDIR)\hla_federate.res" /d "NDEBUG" /d "_AFXDLL" 
BSC32=bscmake.exe
BSC32_FLAGS=/nologo /o"$(OUTDIR)\hla_federate.bsc"
BSC32_SBRS= \

LINK32=link.exe
LINK32_FLAGS=mpr.lib netapi32.lib ws2_32.lib comctl32.lib kernel32.lib user32.lib gdi32.lib winspool.lib comdlg32.lib advapi32.lib iphlpapi.lib shell32.lib ole32.lib oleaut32.lib uuid.lib odbc32.lib odbccp32.lib wsock32.lib opengl32.lib glu32.lib glut32.lib sdl.lib sdl_image.lib freetype.lib obtc.lib obtt.lib draw_font.lib features.lib corvane.lib corvane_mil.lib /libpath:"<install>\lib" /manifest /manifestfile:"$(OUTDIR)\hla_federate.exe.intermediate.manifest" /nologo /subsystem:console  /incremental:no /pdb:"$(OUTDIR)\hla_federate.pdb" /MACHINE:X86  /out:"<out>\hla_federate.exe" 

LINK32_OBJS= \
   "$(INTDIR)\hla_federate_code.obj" \
 "$(INTDIR)\hla_federate_intf.obj" 
"<out>\hla_federate.exe" : "$(OUTDIR)" $(DEF_FILE) $(LINK32_OBJS)
    $(LINK32) @<<
  $(LINK32_FLAGS) $(LINK32_OBJS)
<<

END:
  mt.exe -nologo -manifest $(OUTDIR)/hla_federate.exe.intermediate.manifest -outputresource:<out>\hla_federate.exe;#1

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

SOURCE=<out>\hla_federate_code.cpp 
"$(INTDIR)\hla_federate_code.obj" : $(SOURCE) "$(INTDIR)" 
 $(CPP) $(CPP_PROJ) $(SOURCE)  

SOURCE=<out>\hla_federate_intf.cpp 
"$(INTDIR)\hla_federate_intf.obj" : $(SOURCE) "$(INTDIR)" 
   $(CPP) $(CPP_PROJ) $(SOURCE)
!ENDIF 
