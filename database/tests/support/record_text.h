// Helpers of the record tests: a member's record written into a string, a string read as a
// record of some file version, and text edits that must hit their target.
#pragma once

#include <string>

class DbPart;

// The record as DbPart::write writes it (folder as there); result receives write's answer.
std::string recordText(DbPart* part, const char* folder = nullptr, int* result = nullptr);
// DbPart::read of text at that version; rest receives what the read left unread.
int readRecordText(DbPart* part, const std::string& text, int version,
                   const char* folder = nullptr, std::string* rest = nullptr);
// What a reader left, from its first non-blank character on.
std::string afterSpace(const std::string& s);
// text with its first occurrence of from replaced by to; fails the test when from is absent.
std::string replaced(const std::string& text, const std::string& from, const std::string& to);
// A scenario record of version 290 on the test map area (TestMapAreaScope): the database
// HMI's record after the map-area body, the 3D record, and after the orders the old
// flight-plan list planList (its count, plans and lock line as given); no start date.
std::string scenario290Text(const std::string& planList);
