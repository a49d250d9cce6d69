// The HLA federation object model of a database (HlaDef): the federate settings (the settings
// block of the HLA manager's record: time management, FOM file and name, RTI host, port and
// kind, tick times, CRC name, extra sources, ambassador files, rate) and the object model's
// records (object and interaction classes with their attributes and parameters, routing
// spaces, data types, synchronization points, transportations, notes) that the FOM readers
// fill in file order. Records own their texts and sub-records; a list owns its records. Text
// fields are cut to their widths by whoever fills them (names 512 bytes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/rates.h"
#include "database/record_io.h"

class OmtDef;

struct HlaClass {
  std::string name, parent;             // 512, 512
  std::string transportation, order;    // 20, 20
  std::string dataType = "String";      // 512
  std::string updateType;               // 20
  std::string updateCondition;          // 40
  std::string updateConditionNotes;     // 64
  std::string ownership = "Neither";    // 20
  std::string sharing = "PublishSubscribe";  // 20
  std::string dimensions = "NA";        // 50, names separated by blanks
  std::string nameNotes;                // 66
  std::string semantics;
  int mom = 0;
  int kind = -1;  // 0 object class, 1 attribute, 2 interaction class, 3 parameter, -1 new
};

struct HlaDimension {
  std::string name, dataType, upperBound, upperBoundNotes, normalization, value;
};
struct HlaSpace {
  std::string name;
  std::vector<HlaDimension> dimensions;
};
struct HlaBasicData {
  std::string name;
  int size = 0;  // bits
  std::string interpretation, endian, encoding;
};
struct HlaSimpleData {
  std::string name, representation, units, unitsNotes, resolution, accuracy, semantics;
};
struct HlaEnumerator {
  std::string name;  // 512
  int value = 0;
};
struct HlaEnumData {
  std::string name, representation, nameNotes, semantics;
  std::vector<HlaEnumerator> enumerators;
};
struct HlaArrayData {
  std::string name, dataType, cardinality, encoding, semantics;
};
struct HlaRecordField {
  std::string name, dataType, nameNotes, semantics;  // 512, 512, 64, text
};
struct HlaFixedRecord {
  std::string name, nameNotes, semantics;
  std::vector<HlaRecordField> fields;
};
struct HlaAlternative {
  std::string enumerator, name, dataType, semantics;
};
struct HlaVariantRecord {
  std::string name, discriminant, dataType, encoding, nameNotes, semantics;
  std::vector<HlaAlternative> alternatives;
};
struct HlaSyncPoint {
  std::string label, dataType, capability;
};
struct HlaTransportation {
  std::string name, description;
};
struct HlaNote {
  std::string name, semantics;
};
struct FedNestEntry {
  std::string name, value;  // 80, 80
};

// Switch names of the predefined types block, in order.
extern const char* const kHlaSwitchNames[11];

// The federate settings of an HLA model, as reset gives them.
struct HlaFederateSettings {
  int timeRegulating = 0, timeConstrained = 0, asynchronous = 1;
  float lookahead = 0.1f;
  std::string rtiHost = "localhost", federationName = "Corvane", crcName, ambHeader, ambSource;
  std::string sources[5];
  int rtiPort = 8989, rtiKind = 0, useCrc = 0, fomByFile = 0;
  float tickMin = 0.001f, tickMax = 0.01f;
  // Kept here, written by the HLA manager with its federation settings.
  int master = 1, waitFor = 1, synchronize = 0;
};

class HlaDef : public HlaFederateSettings {
 public:
  HlaDef();
  ~HlaDef() {
    document = nullptr;  // the document may be gone already
    clear();
  }

  // Settings back to their defaults (verbose, join at start, RTI-time synchronization, request
  // updates and the synchronization label are the manager's), the FOM name and file emptied
  // (and so the model).
  void reset();
  // Empties the model: every record list, the switch values, the tag data types and the parent
  // stack (the FED nest stack stays).
  void clear();
  // The settings block.
  void write(FILE* f);
  // The settings block of a file of version v, then the FOM file set (its name when empty)
  // and the model read again from it (left empty when the file is missing or refused). 0 (with
  // the reader's diagnostic) when the block is cut short.
  int read(RecordIn& in, int v);
  void afterLoad() {}
  // The ambassador files of the RTI kind under the install folder (none for kinds 0 and 6).
  void setDefaultAmbassador();

  // The FOM path (format 0; the FOM name from the path when empty); an empty path clears the
  // model. The file is not read (the FOM readers rebuild the model from it).
  void setFomFile(const char* path);
  // Rebuilds the model from the FOM file: HLA 1.3 FED (a line with "(FEDversion", format 1),
  // IEEE 1516-2010 (a line with "<modelIdentification>", format 3) or else IEEE 1516-2000
  // (format 2). The file is read into a fresh model that replaces this one only when the whole
  // file was accepted; the identification an XML file carries then goes into the document.
  // 0 with the model empty when the path is empty, names no file, or the file is refused
  // (a diagnostic names the file and the line: an over-long line, an unbalanced parenthesis,
  // an element, quoted value or block left open).
  int loadFom();
  // The readers behind loadFom, reading the FOM path into this model (already cleared).
  int readFed();
  int read1516();
  int readXml2010();

  // The top-level classes of kind 0 or 2 (not MOM, parent a MOM name), sorted by name; a new
  // list the caller deletes (not its records). Null for other kinds.
  std::vector<HlaClass*>* getListOf(int kind);
  HlaClass* findClass(int kind, const char* name);
  // The record of that name in the object-class records (selector 0) or the interaction
  // records (selector 2), attribute and parameter records included; null for another selector.
  HlaClass* findClassRecord(int selector, const char* name) { return findClass(selector, name); }
  HlaClass* findParentClass(HlaClass* record);
  int countObjectClasses();
  int countInteractionClasses();
  // The generated-source type of an HLA type name (a simple type's representation first).
  const char* getCppType(const char* name);

  void pushParent(const char* name);
  // The top name (a temporary string), removed; "" with a log warning when the stack is empty.
  const char* popParent();
  const char* currentParent();
  HlaClass* newClassRecord() { return new HlaClass; }

  std::string fomName, fomPath;
  RateDef rate;

  // Predefined types block.
  std::string timeStampType, lookaheadType;  // 40, 40
  std::string switches[11];                  // 10 each
  std::string tagTypes[7];                   // 20 each
  std::vector<std::unique_ptr<HlaClass>> objectClasses, interactionClasses;
  std::vector<std::unique_ptr<HlaSpace>> spaces;
  std::vector<std::unique_ptr<HlaBasicData>> basicData;
  std::vector<std::unique_ptr<HlaSimpleData>> simpleData;
  std::vector<std::unique_ptr<HlaEnumData>> enumData;
  std::vector<std::unique_ptr<HlaArrayData>> arrayData;
  std::vector<std::unique_ptr<HlaFixedRecord>> fixedRecords;
  std::vector<std::unique_ptr<HlaVariantRecord>> variantRecords;
  std::vector<std::unique_ptr<HlaSyncPoint>> syncPoints;
  std::vector<std::unique_ptr<HlaTransportation>> transportations;
  std::vector<std::unique_ptr<HlaNote>> notes;
  std::vector<std::string> parentStack;
  std::vector<FedNestEntry> fedNest;
  int fomFormat = 0;  // 0 none, 1 HLA 1.3 FED, 2 IEEE 1516-2000, 3 IEEE 1516-2010
  // The OMT document that takes the identification an XML model carries (the HLA manager's;
  // null: none). The readers fill modelIdent (indices as OmtDef::ident) and set identRead.
  OmtDef* document = nullptr;
  std::string modelIdent[14];
  bool identRead = false;

 private:
  int readSettings(RecordIn& in, int v);
  void takeModel(HlaDef& other);
};

// True for a name of the Management Object Model: starting with "hla" in any case after blanks
// and tabs, or listed (ignoring case) in the data folder's "Resource/mom.txt", read while the
// process-wide list is empty ("Cannot open resource file: <path>!" logged when it is absent).
bool isMomName(const char* name);
// Empties the process-wide MOM name list (the next test reads the file again).
void resetMomNames();
bool isHlaStringType(const char* name);
