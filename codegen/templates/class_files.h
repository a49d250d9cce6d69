// The class files of a data model or a component (files/gen_class_files.cpp): a stand-alone
// header whose section lines ("// [!CV]  ") and key lines ("// [!VL]  ") the header-marker
// reader reads back, and a code file with the method bodies (cls: the class).
#pragma once

// ---- The header -----------------------------------------------------------------------------------

// kind: "component" or "data-model"; guard: the include guard; library: the engine's header of
// the kind; parent: the include of a parent bound to a header, or ""; code: the include part.
constexpr const char kClassHeaderHead[] = R"(//
// @cls@: @kind@ class header, written by the code generator.
//

#ifndef @guard@
#define @guard@

// [!CV]  DEFINITION 
// ------------------ 
// Include directives 
// ------------------ 

#include <@library@> 
#include <cls_types.h> 

@parent@// -------------------- 
// Forward declarations 
// -------------------- 

// Local includes 

@code@
)";

// An include of a header (a parent's or a used name's).
constexpr const char kClassHeaderInclude[] = R"(#include <@header@>
)";

// brief: the help's first line (the kind's words); description: the object's; frequency: the
// component's kClassHeaderFrequency or ""; inherit: the base class; then the used names.
constexpr const char kClassHeaderHelp[] = R"(
// ----------------- 
// Class declaration 
// ----------------- 
// [!CV]  END 

// [!CV]  HELP 
/** \brief @cls@ @brief@ 

@description@
*/  
// [!CV]  END 

@frequency@// [!VL]  INHERIT     @inherit@
// [!VL]  USES )";

constexpr const char kClassHeaderFrequency[] = R"(// [!VL]  FREQUENCY   @rate@
)";

// The class (base: its base class; variables: its variables part; methods:
// kComponentFileMethods or kDataModelFileMethods), its setter declarations following.
constexpr const char kClassHeaderClass[] = R"(

//====================================================  
class @cls@ : public @base@
{  
// [!CV]  CLASS  

@variables@
public: 

/// Brief Description 
///  

protected: 
// [!CV]  END 
@methods@  public: // Interface Generated
)";

constexpr const char kComponentFileMethods[] = R"(  public:  
     @cls@();
     @cls@(int id);

     virtual int  tic();
     virtual int  react(int, MData*);
     virtual int  init(int, MData*);
     virtual void setDefault();
     virtual void setUserCode();
     virtual void setUserData(UsrInterface*);
     virtual void update(char* =0);

)";

constexpr const char kDataModelFileMethods[] = R"(  public:  
    virtual int init(int, MData*);
    virtual void setDefault();  // from makelib time
    virtual void setUserCode(); // in code generated
    virtual void setUserData(UsrInterface*);
    virtual void update(char*);
    virtual int  react(int, MData*);

)";

// The class's end and its inline part (code); the inline setters follow.
constexpr const char kClassHeaderClassEnd[] = R"(

  protected: 

  private: 

}; 

@code@)";

constexpr const char kClassHeaderEnd[] = R"(
#endif 
)";

// ---- The code file --------------------------------------------------------------------------------

// header: the header's file name; includes: the kind's (kComponentFileIncludes or
// kDataModelFileIncludes).
constexpr const char kClassCodeHead[] = R"(//
// @cls@: @kind@ class code, written by the code generator.
//

// ------------------  
// Include directives  
// ------------------ 
// System Includes  
#include <sstream> 
#include <stdio.h>  
#include <stdlib.h> 
#include <sys/types.h>  
#include <math.h>  

// Project Includes 

// Local Includes 
#include <@header@> 
@includes@// --------------------  
// Forward declarations  
// --------------------  

// -------------  
// Global data    
// -------------  

// ------------------  
// Member definitions  
// ------------------  


)";

constexpr const char kComponentFileIncludes[] = R"(#include <macros.h> 
#include <basic_dyn.h> 
#include <cv_rtc.h> 
#include <cv_scenarios.h> 

#include "array.cpp" 

#define _udata(x) (x*)(_mdata?_mdata->data:NULL) 

)";

constexpr const char kDataModelFileIncludes[] = R"(#include <macros.h> 
#include <cv_rtc.h> 
#include <cv_scenarios.h> 

)";

// A component's constructors (base: its base class, Cv_Component when none).
constexpr const char kComponentFileConstructors[] = R"(// ************************************************* 
@cls@::@cls@() : 
    @base@(0) 
{ 
    Cv_CycleRate::reset(1, 0, true); // 1hz, local, cycle 
    setDefault();  
    init(INIT, NULL);  
} 

// ************************************************* 
@cls@::@cls@(int id) : 
    @base@(id) 
{  
    Cv_CycleRate::reset(1, 0, true); // 1hz, local, cycle 
    setDefault();  
    init(INIT, NULL);  
}  

)";
