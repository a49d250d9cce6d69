// DIS PDU definitions (DisPdu, type 55) and the DIS manager (PduList, type 87, "DIS"): a PDU
// is a box of the network diagram (centre and size in diagram units, 120 x 60 when made)
// carrying the user code of one generated engine class, a rate and two 80-byte texts (79
// characters kept). The manager owns its PDUs, kept sorted by name, and a declaration code
// block shared by them; its body goes into the database file, "pdus.db" or a ".pdu" file.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "core/rates.h"
#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/obj_list.h"
#include "networks/net_box.h"
#include "networks/net_manager.h"

class PduList;

class DisPdu : public CopiedItem<DisPdu, NetBox> {
 public:
  DisPdu(int x, int y, const char* name);
  explicit DisPdu(DisPdu* source);

  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOn() override { return !disabled; }
  int isOff() override { return disabled; }
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  void copyInto(DisPdu* target);
  // The outline from the centre and size, in screen units (times the scale).
  void computeOutline();

  RateDef rate;
  std::string text1;       // 80-byte field, kept without spaces
  int x = 0, y = 0, width = 120, height = 60;
  int disabled = 0;
  int runtimeValue = 0;
};

class PduList : public BoxManager<PduList, DisPdu> {
 public:
  PduList();
  ~PduList() override;

  void writeBody(FILE* f) override;
  int readBody(FILE* f, int version) override;

  // PDUs deleted; with withCode the declaration code too.
  void clearAll(int withCode);
  void clear() override { clearAll(0); }
  static const char* defaultDeclaration();
  // The word, exchanged by swapContent.
  void swapSettings(PduList& other) { std::swap(word, other.word); }

  int word = 1;
};
