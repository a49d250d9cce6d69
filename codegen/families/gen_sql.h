// The SQL family's emitters: the schemas (one "<X>Db" class each, the connection object of the
// active schema, "sqldb_tbl" and Cv_SqlDb's init, create and clean) and their tables (record
// types, row lists, CREATE and DROP statements, the row reader). kSqlFamily is the family's
// entry, with its checks (names that are no SQL identifiers, array lengths that are no
// number).
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>
#include <ostream>

#include "codegen/driver/gen_section.h"

class SqlDbRep;
class SqlTableRep;

// A schema by section: nothing when it is off; Includes its include part; ClassDecl,
// SqlRowLists, Tables and Bodies its tables'.
void genSqlSchema(SqlDbRep* schema, FILE* f, GenSection section);
// A schema's table list by section (Tables declares the row reader's variables first).
void genSqlTables(SqlDbRep* schema, FILE* f, GenSection section);
// A table by section: ClassDecl its record type and SqlRowLists its row list (both with the
// memory switch), Tables its statements (mode 0 create, mode 1 with the memory switch read).
void genSqlTable(SqlTableRep* table, FILE* f, GenSection section);
// "Table <T>: " and the description, then the line end.
void describeSqlTable(SqlTableRep* table, std::ostream& report);
// The family of SQL schemas.
extern const GenFamilyEntry kSqlFamily;
