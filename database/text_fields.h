// Small field readers shared by the database's own files (options, plug-in table, settings,
// main file): token lines that leave the target alone at the end of the file, cut copies
// into fixed fields, and an end-of-file test that skips blank lines (CR LF included).
#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>

// 1 when only whitespace is left in the file (the whitespace is consumed), else 0.
int textAtEnd(FILE* f);
// Reads one token line (fileReadString) into dst, cut to size - 1 bytes. At the end of the
// file nothing is assigned and 0 is returned; else 1.
int textReadToken(FILE* f, char* dst, size_t size);
// Copies src (null counts as empty) into dst, cut to size - 1 bytes.
void textCopy(char* dst, const char* src, size_t size);
// Scans int values written "%d\t%d...\n" into the targets in order (a null target skips its
// value); stops at the first value that is missing, leaving the targets after it alone.
// Returns how many values were read.
int textReadIntsTo(FILE* f, std::initializer_list<int*> targets);
// Scans the next line holding something other than blanks with a scanf format: 1 when exactly
// `expected` values were read, 0 otherwise or at the end of the file.
int textScanLine(FILE* f, int expected, const char* format, ...)
    __attribute__((format(scanf, 3, 4)));
