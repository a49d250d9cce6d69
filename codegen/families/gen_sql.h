// The SQL family's emitters: the schemas (one "<X>Db" class each, the connection object of the
// active schema, "sqldb_tbl" and Cv_SqlDb's init, create and clean) and their tables (record
// types, row lists, CREATE and DROP statements, the row reader). registerSqlFamily installs
// the family and its checks (names that are no SQL identifiers, array lengths that are no
// number).
#pragma once

#include <cstdio>
#include <ostream>

class SqlDbRep;
class SqlTableRep;

// A schema by code: nothing when it is off; 0 its include part; 1, 36, 2 and 3 its tables'.
void genSqlSchema(SqlDbRep* schema, FILE* f, int code);
// A schema's table list by code (2 declares the row reader's variables first).
void genSqlTables(SqlDbRep* schema, FILE* f, int code);
// A table by code: 1 its record type and 36 its row list (both with the memory switch), 2 its
// statements (mode 0 create, mode 1 with the memory switch read).
void genSqlTable(SqlTableRep* table, FILE* f, int code);
// "Table <T>: " and the description, then the line end.
void describeSqlTable(SqlTableRep* table, std::ostream& report);
void registerSqlFamily();
