// The federate frame's fixed text: the version macro and the adapter include lines of each RTI
// kind, and the file "crv_header.h" the item emitters write beside the sources.
#pragma once

// ---- the version macros ------------------------------------------------------------------------

constexpr const char kHlaFrameMacro13[] = R"(#define HLA_13
)";
constexpr const char kHlaFrameMacro1516[] = R"(#define HLA_1516
)";
constexpr const char kHlaFrameMacroEvolved[] = R"(#define HLA_EVOLVED
)";

// ---- the adapter includes ----------------------------------------------------------------------

constexpr const char kHlaFrameIncludesKd13[] = R"(#include "Hla13/KdFederateAmbassador.h" 
)";
constexpr const char kHlaFrameIncludesPitch13[] = R"(#include "Hla13/PitchFederateAmbassador.h" 
)";
constexpr const char kHlaFrameIncludesPitch1516[] = R"(#include "Hla1516/PitchFederateAmbassador.h" 
#include "Hla1516/LogicalTimeDouble.h"
)";
constexpr const char kHlaFrameIncludesEvolved[] = R"(#include "HlaEvolved/PitchFederateAmbassador.h" 
)";
constexpr const char kHlaFrameIncludesMak13[] = R"(#include "Hla13/MakFederateAmbassador.h" 
)";
constexpr const char kHlaFrameIncludesMak1516[] = R"(#include "Hla1516/MakFederateAmbassador.h" 
)";

// The HLA 1.3 KD kind's includes at the top of the code and interface files.
constexpr const char kHlaFrameRti13Includes[] = R"(#include "stdafx13.h"  
#include <RTI.h> 
#include "KdFederateAmbassador.h" 
)";

// ---- crv_header.h ------------------------------------------------------------------------------

// The database header of the engine (two folders up: the header lives in the generation folder)
// and the two globals; gap is the blank line every kind but 3 has.
constexpr const char kHlaFrameHeader[] = R"(

#include "../../@engine@_hdr.h"
@gap@extern Cv_RTC* cv_rtc; 
extern CorvaneAmbassador* cv_amb; 

)";
constexpr const char kHlaFrameHeaderGap[] = "\n";
