// Stand-ins for the interface tests: a concrete coded object that publishes an interface set,
// and an InterfaceServices implementation made of plain containers (installed while alive).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dbobj/base_obj.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"

// A class of that name appended to the set (owned by it) and parsed from the declarations.
CInterface* addParsedClass(UsrInterface& set, const char* name, const char* declarations);

class IfaceObj : public BaseObj {
 public:
  // declarations: the "variables" code part (null leaves the default text).
  IfaceObj(int type, const char* name, const char* declarations = nullptr);

  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override;
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  void runtimeRefresh(int, float) override {}
  int hitSide(int, int) override { return -1; }
  void generate(FILE*, int) override {}
  Base* getPoint(int) override { return nullptr; }
  Base* setPoint(Base* point) override { return point; }
  int isPointFree(int) override { return 1; }
  void deletePoint(int) override {}
  UsrInterface* getInterface() override { return &iface; }

  UsrInterface iface;
  // What the fake services answer for this object.
  IfaceObj* baseModel = nullptr;
  int declarationSource = 0;
  std::string headerFile;
  bool hasRoutineData = false;
  std::string routineData;
  std::string definition;  // as an attachment: the definition's name
};

class FakeIfaceServices : public InterfaceServices {
 public:
  FakeIfaceServices() { setInterfaceServices(this); }
  ~FakeIfaceServices() override { setInterfaceServices(nullptr); }

  const char* databaseFolder() override { return dbFolder.empty() ? nullptr : dbFolder.c_str(); }
  int hasCurrentScenario() override { return hasScenario ? 1 : 0; }
  int scenarioEntityCount(int runtime) override { return (int)entities[runtime ? 1 : 0].size(); }
  BaseItem* scenarioEntity(int runtime, int i) override { return entities[runtime ? 1 : 0][i]; }
  int attachmentCount(BaseItem* entity) override { return (int)attachments[entity].size(); }
  BaseObj* attachment(BaseItem* entity, int i) override { return attachments[entity][i]; }
  const char* attachmentDefinitionName(BaseObj* a) override;
  int entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) override;
  BaseObj* findModelObject(int type, const char* name) override;
  BaseObj* findClassObject(int type, const char* name) override;
  BaseObj* baseDataModel(BaseObj* m) override;
  int declarationSource(BaseObj* m) override;
  const char* headerFileName(BaseObj* m) override;
  const char* routineDataText(BaseObj* r) override;
  const char* hlaCppType(const char* typeName) override;

  std::string dbFolder;
  bool hasScenario = false;
  std::vector<BaseItem*> entities[2];  // design, runtime
  std::map<BaseItem*, std::vector<IfaceObj*>> attachments;
  std::map<BaseItem*, EntityRuntimeState> states;
  std::vector<IfaceObj*> models;        // the model list
  std::vector<IfaceObj*> classObjects;  // components and data models by name
  std::map<std::string, std::string> hlaTypes;
  int modelLookups = 0;
};
