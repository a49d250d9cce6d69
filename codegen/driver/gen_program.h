// The program corvane_gen as a function (the program's main calls it; the tests call it with
// their own streams).
#pragma once

#include <cstdio>
#include <string>

class Database;

// Process set-up of a program that loads databases as the runtime GUI does: the kernel's
// object kinds, the generator, and the feature libraries of the catalogue of CORVANE_DIR
// (bound in a process-wide table). Once per process.
void genProcessSetUp();

// Loads "<parent>/<name>" from a database folder path; 1, or 0 with the loader's message in
// out (a folder that does not exist is refused with its own line). A relative path is taken from
// the current folder: the database's folder is absolute. Ids are left in memory-only
// mode, continuing from the folder's counter, so that nothing is written into the folder; a
// folder without its ID file ("last_id.txt") gets it back as the kernel's own load writes it
// (the counter its main file carried), said in note.
int genLoadDatabase(Database& db, const char* folder, std::string* why, std::string* note = nullptr);

// corvane_gen --describe <database folder>: the database's text report (describeDatabase) on
// out. 0 done, 1 when the folder does not load (the line on err).
int corvaneDescribe(const char* folder, FILE* out, FILE* err);

// Exit 0 done, 1 refused or failed, 2 usage.
int corvaneGenMain(int argc, char** argv, FILE* out, FILE* err);
