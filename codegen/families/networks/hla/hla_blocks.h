// The send and user-value blocks of a publisher federation item: for one class entry (object
// or interaction class) and the attribute or parameter entries that follow it, the statements
// of the generated `tic` (from the entries' "code" sections) and `setUserData` (from their
// "variables" sections, or the entered value converted by the generator), in the container
// vocabulary of IEEE 1516 / 1516-2010 (RTI kinds 1, 3, 4) or of HLA 1.3 (kinds 2, 5, 7).
// Finished blocks wait in one process-wide list, `pendingBlocks`, that the item emitters write
// out (newest first) at their own points. Generation is single-threaded.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class FedItem;
class SomEntry;

// The process-wide list of finished blocks, oldest first.
std::vector<std::string>& pendingBlocks();
void appendPendingBlock(const std::string& block);
// Writes the pending blocks in the reverse of the order they were made, then empties the list.
void flushPendingBlocks(FILE* f);

// The C type of an HLA data type name ("HLAfloat64BE" gives "double"); the name itself when
// no rule matches.
const char* hlaCTypeName(const char* dataType);
// The function that turns the entered text into a value of that type: "atoi", "atof",
// "char2wstring", "" (strings, used unchanged), or null when it cannot be converted.
const char* hlaValueConverter(const char* dataType);
// The text of an entry's "variables" section, else the item's default text for it.
std::string hlaVariablesCode(FedItem* item, SomEntry* entry);
// The text of an entry's "code" section, else the item's default reflect text for it.
std::string hlaEntryCode(FedItem* item, SomEntry* entry);

// IEEE 1516 kinds. The block of `tic` for the class entry at pos (nothing for a member entry
// or an object class whose attributes write no "attributes[" line).
void gen1516SendBlock(FedItem* item, SomEntry* classEntry, int pos);
// The block of `setUserData`; the data-model line of an object item goes straight to f. The
// result: pos plus the number of members written.
int gen1516UserDataBlock(FILE* f, FedItem* item, SomEntry* classEntry, int pos);

// HLA 1.3 kinds. The send block of `tic()`; the result is the position of the last member of
// the run when the block consumed the members, else pos.
int genHla13SendBlock(FedItem* item, SomEntry* classEntry, int pos);
// The user-value block of `setUserData()`; the result is pos plus the members written.
int genHla13UserDataBlock(FILE* f, FedItem* item, SomEntry* classEntry, int pos);
