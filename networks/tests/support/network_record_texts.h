// The networks record of a database without network objects, as the networks member writes it
// and the tests expect it byte for byte.
#pragma once

#include <string>

// The networks record, manager by manager; entryId and counter are the two numbers the HLA
// and STANAG 4586 managers draw at construction (0 to 50).
extern const std::string kLanEmpty;
std::string hlaEmpty(int entryId);
extern const std::string kDisEmpty;
std::string stnEmpty(int counter);
extern const std::string kCigiEmpty;
extern const std::string kDdsEmpty;
std::string networksEmpty(int entryId, int counter);
