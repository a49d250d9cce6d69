// Names turned into C++ identifiers: the identifier maker that every rename of a database
// object passes its new name through.
#pragma once

// A temporary string (core/temp_strings.h) usable as an identifier: blanks, '-', '/', '.',
// ',', ';' and tabs become '_', '&' becomes 'n', '<', '>', '#', CR and LF are removed, and
// every character listed in extra (may be null) becomes '_'. Other characters stay; a
// leading digit is not changed. Null gives null.
char* strToIdentifier(const char* name, const char* extra);
