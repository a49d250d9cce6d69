// User-code shorthands and object-kind words. Users write "P:pos" in a task for the player's
// position; before generation every shorthand becomes the engine accessor it stands for
// ("ply()->pos"), token-wise so that identifiers, scopes ("A::init") and drive letters ("C:\")
// are left alone. The expansion follows the loaded database's option switch; while no
// database is open it is on. Results are temporary strings (core/temp_strings.h).
#pragma once

// The 21 shorthands expanded (typed forms "P(type):" and "E(type):" first, then "P:" ...
// "DDS:" in table order), and a final "\n" appended unless the text is empty or already ends
// in one. A temporary string, or code itself when nothing changed and it ends in a line feed.
// With the switch off: code unchanged (no line feed added). Null gives null.
char* expandCodeShortcuts(char* code);

// The switch that expandCodeShortcuts follows: the word flag points at (non-zero = expand),
// read at every call. Null (no database open) means on. The database's options bind their
// own word when they become current.
void setShortcutExpansionSwitch(const int* flag);

// Object-kind words (a list of its own, not the type codes): 1 "Context", 2 "Group",
// 3 "Logic", 4 "Knowledge", 5 "Model", 6 "Entity", 7 "Scenario", 8 "Network", 9 "Socket",
// 10 "FedItem", 11 "Player", 12 "Component", 13 "Master" (also read from "Unit"), 14
// "Members", 15 "Batch", 16 "PDU", 18 "Formation", 19 "FlightPlan", 20 "HMI", 24 "Packet",
// 29 "Topic".
// The code of the word by exact, case-sensitive comparison; 0 for any other word or null.
int parseKindWord(const char* word);
// The word of the code; "???" for a code not in the list.
const char* kindWordName(int code);
