// The records that the stand-ins of the HMI, the navigation data and the network definitions
// write for a database without such objects, as the database tests expect them byte for byte.
#pragma once

#include <string>

// The HMI record: the default code texts as stored (counted blocks whose line ends are the
// byte 0xBC), an empty panel, and the whole record of a new database.
extern const std::string kWinSelector;
extern const std::string kHudSelector;
extern const std::string kPanelDefinitions;
extern const std::string kPanelCallback;
std::string emptyPanel(const std::string& name, int id);
std::string hmiEmpty();

// The navigation record of a database without navigation objects.
std::string navigationEmpty();

// The networks record, manager by manager; entryId and counter are the two numbers the HLA
// and STANAG 4586 managers draw at construction (0 to 50).
extern const std::string kLanEmpty;
std::string hlaEmpty(int entryId);
extern const std::string kDisEmpty;
std::string stnEmpty(int counter);
extern const std::string kCigiEmpty;
extern const std::string kDdsEmpty;
std::string networksEmpty(int entryId, int counter);
