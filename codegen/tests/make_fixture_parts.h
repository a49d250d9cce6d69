// What the two halves of codegen_make_fixture share: the code text setter and the network and
// HMI parts of the fixtures (make_fixture_networks.cpp).
#pragma once

class CodeItem;
class Database;
class EntRep;
class ScnRep;

namespace fixture {

void setText(CodeItem& item, const char* text);
bool addDds(Database& db);
bool addCigi(Database& db);
int addNetExchange(Database& db, EntRep* rover);
bool addHmi(Database& db);
bool addHla(Database& db, ScnRep* s, EntRep* rover);
bool addStanag(Database& db, EntRep* rover);

}  // namespace fixture
