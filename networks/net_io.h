// Reading helpers of the network definitions: fixed text fields (cut to their width, spaces
// dropped where the field keeps none), counts checked against what the rest of the file can
// hold, exchange-file names ("<folder>/<base>.<ext>", or "<data>/shared/<base>.<ext>" for a
// bare name) and the header check of exchange files with a diagnostic naming file and line.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "database/record_io.h"

class BaseObj;
class UsrInterface;

struct MonRecord;
class Base;

// A token line into a fixed field of width bytes (width - 1 characters kept); with
// dropSpaces every blank of the decoded text is removed first.
int readField(RecordIn& in, std::string* out, size_t width, bool dropSpaces, const char* field);
// The text without blanks, cut to width - 1 characters (0: not cut).
std::string fieldText(const char* text, size_t width, bool dropSpaces);
// A count of records of at least minBytes bytes each: refused (with a diagnostic) when
// negative or above what the rest of the file can hold.
int readCount(RecordIn& in, int* n, int minBytes, const char* field);
// The exchange file of a path: the path's folder and base name with the extension, or the
// "shared" folder of the data folder for a name without folder.
std::string exchangePath(const char* path, const char* ext);
// Opens an exchange file and reads its header: null (with a diagnostic) when the file cannot
// be opened, has no header, names another type than expectedType (checked from
// checkFromVersion on) or a version this build does not read.
FILE* openExchange(const std::string& path, int expectedType, int checkFromVersion,
                   int* version);
// The diagnostic of an exchange file that could not be read: file and line, and what was
// kept.
void reportExchange(const std::string& path, FILE* f, const char* kept);
// Writes an exchange file: the header of headerType, then what write puts (its result: 1
// written). 1 when all of it was written and the file closed; 0 (with a diagnostic when the
// file cannot be opened) else.
int writeExchange(const std::string& path, int headerType, const std::function<int(FILE*)>& write);
// A list body as an exchange file, its write errors checked on the stream.
int writeExchangeBody(const std::string& path, int headerType, ListBody* body);
// Opens an exchange file (see openExchange) and reads it through read (the file and its
// version): 1 read; 0 when it cannot be opened, or (with the diagnostic of reportExchange,
// kept naming what stays unchanged) when read fails.
int readExchange(const std::string& path, int expectedType, int checkFromVersion, const char* kept,
                 const std::function<int(FILE*, int)>& read);
// Opens an exchange file (see openExchange, types checked from the first version) and runs
// check over its body (on a scratch object): the file back at the start of the body, its
// version in *version; null when it cannot be opened or (with the diagnostic of
// reportExchange, kept naming what stays unchanged) when check fails. The reader that follows
// can then change its object knowing that the whole body reads.
FILE* openCheckedExchange(const std::string& path, int expectedType, const char* kept,
                          const std::function<int(FILE*, int)>& check, int* version);
// The path of an open file (for diagnostics); "?" when it cannot be found.
std::string fileNameOf(FILE* f);

// An object's own interface set (CIGI packets and packet definitions own theirs; copies take
// a duplicate). A set without a variable in its first class counts as none.
bool interfaceHasVariables(const UsrInterface* set);
// Deletes the set and leaves null.
void dropOwnedInterface(UsrInterface*& set);
// The set built anew from the owner's declarations; dropped when it holds no variable.
void buildOwnedInterface(BaseObj* owner, UsrInterface*& set);
// A duplicate of other, owned by owner (a set of other's name is kept, only taken over).
void takeOwnedInterface(BaseObj* owner, UsrInterface*& set, UsrInterface* other);
// set := a duplicate of source when that holds variables, else none.
void copyOwnedInterface(BaseObj* owner, UsrInterface*& set, UsrInterface* source);
// Whether a runtime record names the object (its name field read within its width); false
// without a record or a name.
bool recordIsFor(const MonRecord* msg, const char* name);
// Every model of the current database forgets its links to obj.
void dropModelLinksTo(Base* obj);
