// Translation between HLA data-type names and C++ type names for the network definitions and
// the code generators, and the bit sizes of C types. Name comparisons ignore case. Results are
// constant texts, except that a name without a translation comes back as given (for HLA names
// after the cut at "::", a temporary string).
#pragma once

// C++ type to declare for an HLA type name ("HLAinteger32BE" gives "_int32"); a name holding
// "::" is first cut to the part after it.
const char* convHlaTypeToC(const char* hlaType);
// HLA type name to announce for a C type name ("long long" gives "_int64").
const char* convCTypeToHla(const char* cType);
// Size in bits of a C type name; "long" is 32 bits as on the original 32-bit platform;
// unknown names count 32.
int cTypeBitSize(const char* cType);
// C type for a field of that many bits: 8 "char", 16 "short", else a float type when the type
// text contains "float", an integer type otherwise.
const char* cTypeForBits(int bits, const char* typeText);
// True when every blank-separated word of the text is a C arithmetic type keyword
// ("unsigned long" passes, "std::string" and "int*" do not); false for an empty text.
bool strIsCType(const char* text);
