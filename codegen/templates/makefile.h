// The NMAKE texts of the build files: the engine makefile "<N>.mak" (kMak...) and the COM
// server's makefile "cvCOM.mak" (kCom...), as the development environment exports them. The
// slots with one-letter names are the makefile values (build_files/build_values.h): N the name
// given, F the generated sources' names, E the engine, B the build folder, C Debug or Release,
// W Win32 or Win64, S "_64" or "", X exe or dll, L LINK32 or LINK64, M the model folder. The
// backslashes are the Windows tools' own; trailing blanks are bytes of the output.
#pragma once

// The engine makefile's head: the configuration, the output folders and the first lines of
// the clean list (the generated sources' objects and the precompiled header).
constexpr const char kMakHead[] = R"mak(# Microsoft Developer Studio Generated NMAKE File, Based on @E@.dsp
CFG=@W@ @C@
!IF "$(OS)" == "Windows_NT"
NULL=
!ELSE
NULL=nul
!ENDIF
CPP=cl.exe
RSC=rc.exe
!IF  "$(CFG)" == "@W@ @C@"
OUTDIR=@B@\@C@@S@
INTDIR=@B@\@C@@S@
ALL : "@B@\@E@.@X@"
CLEAN :
 -@erase "$(INTDIR)\@F@_code.obj"
   -@erase "$(INTDIR)\@F@_intf.obj"
 -@erase "$(INTDIR)\@N@.pch"
)mak";

// A GL Studio model's application object in the clean list.
constexpr const char kMakCleanApp[] = R"mak( -@erase "$(INTDIR)\@design@App.obj"
)mak";

// An object in the clean list (an additional source's, a GL Studio component's).
constexpr const char kMakCleanObject[] = R"mak(  -@erase "$(INTDIR)\@obj@.obj"
)mak";

// A file of the intermediate folder in the clean list (the compiler's program database).
constexpr const char kMakCleanFile[] = R"mak( -@erase "$(INTDIR)\@file@"
)mak";

// The clean list's last line, the output folder's rule, and the start of the compiler flags.
constexpr const char kMakCleanTarget[] = R"mak( -@erase "@B@\@E@.@X@"

"$(OUTDIR)" :
    if not exist "$(OUTDIR)/$(NULL)" mkdir "$(OUTDIR)"

CPP_PROJ=/nologo )mak";

// The compiler flags' include folders of the install and the model folder (M).
constexpr const char kMakIncludes[] = R"mak(/W3 /EHsc /I "$(CORVANE_DIR)" /I "$(CORVANE_DIR)/include" /I "$(CORVANE_DIR)/feature/include" /I "$(CORVANE_DIR)/sprite/include" /I "@M@/include" /I "$(CORVANE_DIR)/mapping/include" /I "$(CORVANE_DIR)/include/engine" /I "$(CORVANE_DIR)/model/engine" /I "$(CORVANE_DIR)/src/template" )mak";

// The compiler flags' output files, the resource compiler, the browse information and the
// start of the link flags (L: LINK32 or LINK64).
constexpr const char kMakCompileTail[] = R"mak(/Fp"@C@@S@\@E@.pch" /Fo"@C@@S@\\" /Fd"@C@@S@\\" /FD /c

RSC_PROJ=/l 0x409 /fo"$(INTDIR)\@E@.res" /d "NDEBUG" /d "_AFXDLL" 
BSC32=bscmake.exe
BSC32_FLAGS=/nologo /o"$(OUTDIR)\@E@.bsc"
BSC32_SBRS= \

@L@=link.exe
@L@_FLAGS=)mak";

// The link flags' output and the user's link options; the object list's first line.
constexpr const char kMakLinkEnd[] = R"mak( /out:"@B@\@E@.@X@" @linkOptions@

@L@_OBJS= \
   "$(INTDIR)\@F@_code.obj" \
)mak";

// The end of an object list line that another follows.
constexpr const char kMakContinued[] = R"mak(\
)mak";

// An object of the Simulink model in the object list.
constexpr const char kMakSimulinkObject[] = R"mak(    "$(INTDIR)\@obj@.obj" \
)mak";

// An object of a GL Studio model in the object list.
constexpr const char kMakGlStudioObject[] = R"mak(   "$(INTDIR)\@obj@.obj" \
)mak";

// The engine's link rule.
constexpr const char kMakLinkRule[] = R"mak(
"@B@\@E@.@X@" : "$(OUTDIR)" $(DEF_FILE) $(@L@_OBJS)
    $(@L@) @<<
  $(@L@_FLAGS) $(@L@_OBJS)
<<

)mak";

// The manifest step of a Win32 engine (compiler codes above 3).
constexpr const char kMakManifest[] = R"mak(END:
  mt.exe -nologo -manifest $(OUTDIR)/@E@.@X@.intermediate.manifest -outputresource:@B@\@E@.@X@;#1

)mak";

// The end of the configuration block, the inference rules (each a kMakInferenceRule) and the
// source rules' block.
constexpr const char kMakRules[] = R"mak(!ENDIF 
@rules@!IF  "$(CFG)" == "@W@ @C@"
)mak";

// An inference rule: how the objects and browse files (to: obj or sbr) are made of the sources
// of one ending (from). end1 to end4: the blanks that close its lines in the engine makefile.
constexpr const char kMakInferenceRule[] = R"mak(.@from@{$(INTDIR)}.@to@::@end1@
   $(CPP) @<<@end2@
   $(CPP_PROJ) $<@end3@
<<@end4@
)mak";

// The rules of the generated code and interface files (gen: the generation folder, through
// "..\" when it is relative).
constexpr const char kMakGeneratedSources[] = R"mak(
SOURCE=@gen@\@F@_code.cpp 
"$(INTDIR)\@F@_code.obj" : $(SOURCE) "$(INTDIR)" 
 $(CPP) $(CPP_PROJ) $(SOURCE)  

SOURCE=@gen@\@F@_intf.cpp 
"$(INTDIR)\@F@_intf.obj" : $(SOURCE) "$(INTDIR)" 
   $(CPP) $(CPP_PROJ) $(SOURCE)
)mak";

// A source's rule: its path, its object's dependency and the compile line, indented as each
// kind of source has it.
constexpr const char kMakSourceRule[] = R"mak(
SOURCE=@source@ 
"$(INTDIR)\@obj@.obj" : $(SOURCE) "$(INTDIR)" 
@indent@$(CPP) $(CPP_PROJ) $(SOURCE)
)mak";

// The end of the source rules' block.
constexpr const char kMakEnd[] = R"mak(!ENDIF 
)mak";

// The COM server's makefile head: the configuration (C: Debug or Release), the output folder
// and the clean list's fixed lines (N: the generated sources' names).
constexpr const char kComHead[] = R"mak(# Microsoft Developer Studio Generated NMAKE File, Based on cvCOM.dsp
CFG=cvCOM - Win32 @C@ MinSize
CPP=cl.exe
MTL=midl.exe
RSC=rc.exe
OUTDIR=.\@C@
INTDIR=.\@C@
OutDir=.\@C@

ALL : ".\cvCOM.dll" ".\@C@\regsvr32.trg"

CLEAN :
   -@erase "$(INTDIR)\@N@_code.obj"
   -@erase "$(INTDIR)\@N@_intf.obj"
   -@erase "$(INTDIR)\cvCOM.obj"
   -@erase "$(INTDIR)\cvCOM.res"
   -@erase "$(INTDIR)\cvRTC.obj"
   -@erase "$(OUTDIR)\cvCOM.exp"
   -@erase "$(OUTDIR)\cvCOM.lib"
)mak";

// The clean list's last lines, the output folder's rule and the start of the compiler flags.
constexpr const char kComCleanEnd[] = R"mak(   -@erase ".\cvCOM.dll"
   -@erase ".\cvCOM.h"
   -@erase ".\cvCOM.tlb"
   -@erase ".\cvCOM_i.c"
   -@erase ".\@C@\regsvr32.trg"

"$(OUTDIR)" :
    if not exist "$(OUTDIR)/$(NULL)" mkdir "$(OUTDIR)"

CPP_PROJ=/nologo )mak";

// The compiler flags' include folders of the install.
constexpr const char kComIncludes[] = R"mak(/W3 /I "$(CORVANE_DIR)\include" /I "$(CORVANE_DIR)\include\engine" /I "$(CORVANE_DIR)\model\include" /I "$(CORVANE_DIR)\mapping\include" /I "$(CORVANE_DIR)\src\template" )mak";

// The compiler flags' output files, the resource compiler, the browse information and the
// start of the link flags.
constexpr const char kComCompileTail[] = R"mak(/Fo"@C@\\" /Fd"@C@\\" /FD /c

RSC_PROJ=/l 0x1009 /fo"$(INTDIR)\cvCOM.res" /d "NDEBUG"
BSC32=bscmake.exe
BSC32_FLAGS=/nologo /o"$(OUTDIR)\cvCOM.bsc"
BSC32_SBRS= \

@L@=link.exe
@L@_FLAGS=)mak";

// The link flags' module definition and outputs; the object list's fixed lines.
constexpr const char kComLinkEnd[] = R"mak(/def:".\cvCOM.def" /out:".\cvCOM.dll" /implib:"$(OUTDIR)\cvCOM.lib"
DEF_FILE= \
   ".\cvCOM.def"
@L@_OBJS= \
 "$(INTDIR)\cvCOM.obj" \
   "$(INTDIR)\cvCOM.res" \
   "$(INTDIR)\cvRTC.obj" \
   "$(INTDIR)\@N@_intf.obj" \
)mak";

// The server's link rule, its registration and the inference rules (each a kMakInferenceRule
// and a blank line).
constexpr const char kComLinkRule[] = R"mak(
".\cvCOM.dll" : "$(OUTDIR)" $(DEF_FILE) $(@L@_OBJS)
    $(@L@) @<<
    $(@L@_FLAGS) $(@L@_OBJS)
<<

OutDir=.\@C@
TargetPath=.\cvCOM.dll
InputPath=.\cvCOM.dll
SOURCE="$(InputPath)"

"$(OUTDIR)\regsvr32.trg" : $(SOURCE) "$(INTDIR)" "$(OUTDIR)"
   <<tempfile.bat
 @echo off
   regsvr32 /c "$(TargetPath)"
 echo regsvr32 exec. time > "$(OutDir)\regsvr32.trg"
<<

@rules@MTL_PROJ=
!IF "$(NO_EXTERNAL_DEPS)" != "1"
!IF EXISTS("cvCOM.dep")
!INCLUDE "cvCOM.dep"
!ELSE
!MESSAGE Warning: cannot find "cvCOM.dep"
!ENDIF
!ENDIF

)mak";

// The rule of a generated file (part: code or intf; G: the generation folder; O: the
// optimisation flags).
constexpr const char kComGeneratedSource[] = R"mak(SOURCE=@G@\@N@_@part@.cpp
CPP_SWITCHES=/nologo /MT /W3 @O@ /I "$(CORVANE_DIR)\include" /I "$(CORVANE_DIR)\include\engine" /I "$(CORVANE_DIR)\model\include" /I "$(CORVANE_DIR)\src\template" /D "WIN32" /D "NDEBUG" /D "_WINDOWS" /D "_MBCS" /D "_USRDLL" /D "_ATL_DLL" /D "_ATL_MIN_CRT" /Fo"@C@\\" /Fd"@C@\\" /FD /c
"$(INTDIR)\@N@_@part@.obj" : $(SOURCE) "$(INTDIR)"
   $(CPP) @<<
  $(CPP_SWITCHES) $(SOURCE)
<<

)mak";

// The rules of the server's own sources, interface definition and resources.
constexpr const char kComTail[] = R"mak(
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
)mak";
