// dem_to_xyz: one USGS DEM (record A, then one record B per profile) into a text file of
// "x  y  z" lines, all samples, every n-th sample or a rectangular subset, elevations scaled by
// a factor the operator gives. The reader is its own: fixed-width formatted fields read as one
// stream, so line breaks between records do no harm.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Most columns, rows and elevations of one profile a file may state; beyond them it is refused
// before anything is sized from the count.
constexpr int64_t kDemXyzMaxCount = 65536;

// Where one conversion reads and writes. Without output the file named outputName is created
// or emptied only when its first line is written (or at the end of a complete run that wrote
// none): a run refused or failed before then leaves an existing file as it was, and one that
// fails later keeps the lines written. An outputName that reaches the input file (any spelling
// or link) is refused before anything is read, status 2. With neither output nor outputName
// the conversion stops after the header report (nothing is asked or written), status 2.
struct DemXyzStreams {
  FILE* input = nullptr;     // the DEM, opened for reading
  std::string inputName;     // named in messages
  FILE* answers = nullptr;   // the operator's answers ("%d" whole numbers, "%lf" the factor)
  FILE* output = nullptr;    // the x y z lines
  std::string outputName;    // created ("wb") when output is null
  FILE* report = nullptr;    // header report, grid and progress lines (standard output)
  FILE* console = nullptr;   // banner, prompts, messages and the final count (standard error)
};

// Exit statuses: 0 converted; 1 the file is unreadable, cut or out of sequence, or the output
// failed; 2 the command line or an answer is refused, or there is no output.
struct DemXyzResult {
  int status = 0;
  long lines = 0;  // lines handed to the output (after a write failure not all reached it)
};

DemXyzResult demToXyz(const DemXyzStreams& io);

// The program: `dem_to_xyz [INPUT [OUTPUT]]` ("--help" anywhere: usage, status 0).
int demToXyzMain(int argc, char** argv, FILE* in, FILE* out, FILE* err);
