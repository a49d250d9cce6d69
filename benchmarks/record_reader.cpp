// A file of database records read whole through the line primitives, for timing as a process
// beside `cat FILE > /dev/null` (scripts/reader-vs-cat). Each record is a token line, a
// counted block and a character line, as the database files hold them.
//
//   record_reader write FILE MEGABYTES   writes records (those of bench_text_io) until the
//                                        file holds about that many megabytes
//   record_reader read FILE              reads every record; prints the records and the
//                                        characters read
//
// A file that ends inside a record, or whose block has no length line, is reported (the
// primitives' own diagnostics, then a line naming the record) and the program fails.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text_io.h"
#include "platform/stream_buffer.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: record_reader write FILE MEGABYTES\n"
               "       record_reader read FILE\n");
  return 2;
}

int writeRecords(const char* path, const char* megabytes) {
  char* end = nullptr;
  const long mb = std::strtol(megabytes, &end, 10);
  if (!end || *end || mb <= 0 || mb > 100000) {
    std::fprintf(stderr, "record_reader: bad size '%s' (megabytes, 1 to 100000)\n", megabytes);
    return 2;
  }
  FILE* f = fileOpen(path, "w");
  if (!f) {
    std::fprintf(stderr, "record_reader: cannot create %s\n", path);
    return 1;
  }
  // A name with spaces and a block of code with leading blanks, CR LF line ends, a quoted
  // string and blank lines, as user code in a database looks.
  const std::string name = "entity number 12345 of the scenario";
  std::string code;
  for (int i = 0; i < 8; i++)
    code += "    if (speed > max_speed) { speed = max_speed; log(\"limit \", i); }\r\n";
  code += "\r\n\r\n\r\n// end of the routine\r\n";
  const long long target = mb * 1000LL * 1000LL;
  long long records = 0;
  while (std::ftell(f) < target) {
    fileWriteString(f, name.c_str());
    fileWriteText(f, &code[0]);   // normalised in place: the same bytes every time
    fileWriteChar(f, 'x');
    records++;
  }
  const bool ok = !std::ferror(f);
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "record_reader: writing %s failed\n", path);
    return 1;
  }
  std::printf("record_reader: %lld records written to %s\n", records, path);
  return 0;
}

// The next byte of the stream, left unread (EOF at the end of the file): from the stream's
// buffer when it holds one, else read and put back.
int peekByte(FILE* f) {
  const char* held = nullptr;
  if (streamBuffered(f, &held) > 0) return static_cast<unsigned char>(held[0]);
  const int c = streamReadByte(f);
  if (c != EOF) std::ungetc(c, f);
  return c;
}

int readRecords(const char* path) {
  FILE* f = fileOpen(path, "r");
  if (!f) {
    std::fprintf(stderr, "record_reader: cannot open %s\n", path);
    return 1;
  }
  long long records = 0;
  long long chars = 0;
  int status = 0;
  for (;;) {
    if (peekByte(f) == EOF) break;
    chars += static_cast<long long>(std::strlen(fileReadString(f)));
    const int lead = peekByte(f);
    if (lead == EOF) {
      std::fprintf(stderr, "record_reader: record %lld of %s is cut short\n", records + 1, path);
      status = 1;
      break;
    }
    char* code = fileReadText(f);   // says itself what is wrong with a block
    if (code) {
      chars += static_cast<long long>(std::strlen(code));
      std::free(code);
    } else if (!std::isdigit(lead)) {
      std::fprintf(stderr, "record_reader: record %lld of %s has no block\n", records + 1, path);
      status = 1;
      break;
    }
    const char tag = fileReadChar(f);
    if (tag == 0) {
      std::fprintf(stderr, "record_reader: record %lld of %s has no character line\n",
                   records + 1, path);
      status = 1;
      break;
    }
    chars++;
    records++;
  }
  std::fclose(f);
  std::printf("record_reader: %lld records, %lld characters read from %s\n", records, chars,
              path);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "write") == 0) return writeRecords(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return readRecords(argv[2]);
  return usage();
}
