// The SQL family's text: a class "<X>Db" per schema with its tables' record types and row lists,
// the connection objects, sqldb_tbl and Cv_SqlDb's init, create and clean. Slots: @db@ the
// schema's name in lower case (its connection db_@db@), @cls@ capitalised; @table@ a table's name.
#pragma once

// The server's error to the log; @indent@ opens the line, @db@ is the connection's name
// (lower case), the caller ends the line.
constexpr const char kSqlError[] = R"(@indent@if (fout) fprintf(fout, "Error %u: %s\n", mysql_errno(db_@db@.ptr), mysql_error(db_@db@.ptr));)";

// The table dropped before it is created.
constexpr const char kSqlTableDrop[] = R"(  // drop the table 
  mysql_query(db_@db@.ptr, "DROP TABLE IF EXISTS @table@");
)";

// The table created by its statement (@statement@, escaped for a C string).
constexpr const char kSqlTableCreate[] = R"(  // create the SQL database
  if (mysql_query(db_@db@.ptr, "@statement@")) { 
      if (fout) fprintf(fout, "Cannot create SQL table: <@table@>!\n");
)";

constexpr const char kSqlTableCreateTail[] = R"( 
  } 
)";

// The row reader of a table that keeps its rows: a @record@ per row, a field per column.
constexpr const char kSqlRowsReadHead[] = R"(  if (!mysql_query(db_@db@.ptr, "SELECT * FROM @table@")) { 
     myRES = mysql_store_result(db_@db@.ptr); 
     if (myRES) {  
        for (unsigned int i = 0; i < myRES->row_count; i++) {  
            myROW = mysql_fetch_row(myRES);  
            if (!myROW) break;  
          @record@* item = new @record@(); 
              for (unsigned int j = 0; j < mysql_num_fields(myRES); j++) { 
                  aStr = myROW[j]; 
                  if (!aStr) continue; 
)";

// A column's field, @index@ its place in the row.
constexpr const char kSqlRowField[] = R"(                 if (j==@index@) @assignment@;
)";

constexpr const char kSqlRowFieldUnsupported[] = R"(                 if (j==@index@) {} // unsupported yet!
)";

constexpr const char kSqlRowsReadTail[] = R"(              }  
          db_@db@.@table@.addElem(item);
          } 
          mysql_free_result(myRES); 
      } 
  } 
  else { 
     if (fout) fprintf(fout, "Cannot select SQL table: <@table@>!\n"); 
)";

constexpr const char kSqlRowsReadEnd[] = R"(
  } 
)";

// The connection of an active schema: the client started, then the server reached with the
// password read at run time.
constexpr const char kSqlConnectHead[] = R"(  db_@db@.ptr = mysql_init(NULL);
  if (db_@db@.ptr == NULL) { 
)";

// The error block of a client that cannot start.
constexpr const char kSqlConnectNoClient[] = R"(     char msg[200]; 
     snprintf(msg, sizeof msg, "Error: %s\n", "the MySQL client cannot start"); 
)";

constexpr const char kSqlConnectServer[] = R"(  }
  if (mysql_real_connect(db_@db@.ptr, "@host@", "@user@", genSqlPassword(), "@db@", 0, NULL, 0) == NULL) { 
     char msg[200]; 
     snprintf(msg, sizeof msg, "Error %u: %s\nCreate it under mySQL Workbench", mysql_errno(db_@db@.ptr), mysql_error(db_@db@.ptr)); 
)";

// The end of both error blocks: the message to the log and the GUI.
constexpr const char kSqlConnectErrorTail[] = R"(     if (fout) fputs(msg, fout); 
     cv_rtc->inform("mySQL Error", msg); 
     return; 
)";

// The connection's report (@line@, escaped for a C string).
constexpr const char kSqlConnected[] = R"(  } 
  fputs("@line@", stdout);
  ready = true; // ok
)";

// Cv_SqlDb's functions when SQL is off or no schema is active.
constexpr const char kSqlOff[] = R"(//**********************************
void Cv_SqlDb::init() {}
void Cv_SqlDb::create() {}
void Cv_SqlDb::clean() {}

)";

// The client's headers (header, before the engine's includes).
constexpr const char kSqlIncludes[] = R"(#define _VSQL 
#include <my_global.h>
#include <mysql.h>
)";

// A schema's class, around its tables' row lists.
constexpr const char kSqlSchemaClassHead[] = R"(
//================================== 
class @cls@Db : public Cv_SqlDb 
{ 
  public: 
 MYSQL *ptr;

)";

constexpr const char kSqlSchemaClassTail[] = R"(}; 

)";

// The connection object of an active schema, declared (code file) and defined.
constexpr const char kSqlConnectionExtern[] = R"(extern @cls@Db db_@db@; 
)";

constexpr const char kSqlConnectionObject[] = R"(@cls@Db db_@db@; 
)";

// sqldb_tbl: a row per schema.
constexpr const char kSqlSchemaTableHead[] = R"(



//==================================
SqlDbTbl sqldb_tbl[] = {
)";

// The end of sqldb_tbl, its accessor and Cv_SqlDb::init up to the connections.
constexpr const char kSqlSchemaTableTail[] = R"(	{0, 0, NULL }
};



//**********************************
SqlDbTbl* getSqlDbTbl() { return sqldb_tbl; }

//**********************************
void Cv_SqlDb::init()
{
  ready = false; // for now
)";

// Cv_SqlDb::create: the schemas' tables created or read.
constexpr const char kSqlCreateHead[] = R"(}

//**********************************
void Cv_SqlDb::create()
{
)";

// Cv_SqlDb::clean: the connections closed.
constexpr const char kSqlCleanHead[] = R"(}

//**********************************
void Cv_SqlDb::clean()
{
)";

constexpr const char kSqlClose[] = R"(  mysql_close(db_@db@.ptr); 
)";

constexpr const char kSqlCleanTail[] = R"(}

)";

// The record type of a table that keeps its rows: a field per column.
constexpr const char kSqlRecordHead[] = R"(
typedef struct { 
)";

constexpr const char kSqlRecordField[] = R"( @declaration@;
)";

constexpr const char kSqlRecordTail[] = R"(} @record@; 

)";

// A table's row list, a member of its schema's class.
constexpr const char kSqlRowList[] = R"( DArray<@record@> @table@; 
)";

// The row reader's variables, ahead of a schema's tables (none of which may read its rows).
constexpr const char kSqlReaderLocals[] = R"(  MYSQL_RES* myRES; 
  MYSQL_ROW myROW; 
  char* aStr; 
  (void) myRES; (void) myROW; (void) aStr; 

)";

// The line end after a schema's include part and after its tables.
constexpr const char kSqlSchemaEnd[] = R"(
)";
