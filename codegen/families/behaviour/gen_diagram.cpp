// The logic and knowledge families' shared text: loops over the diagrams and their points.
#include "codegen/families/behaviour/gen_diagram.h"

#include "behaviour/attachment.h"
#include "behaviour/diagram.h"
#include "codegen/families/gen_userdata.h"
#include "codegen/templates/diagram.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "database/database.h"
#include "database/entity.h"
#include "dbobj/interface_class.h"
#include "dbobj/obj_list.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }

}  // namespace

// The suffix is what tells one family's classes from another's, so diagrams of two families may
// share a name.
std::string genDiagramClass(const GenDiagramFamily& family, DiagramRep* d) {
  return std::string(safe(d->name)) + family.suffix;
}

// Lets the families share one layout for the Tables section: the name table, each diagram's own
// tables, then the factory. The family supplies the words and suffix, and emit supplies what
// differs per diagram.
void genDiagramFamilySection(FILE* f, GenSection section, const GenDiagramFamily& family,
                             const std::vector<DiagramRep*>& diagrams,
                             const std::function<void(DiagramRep*, GenSection)>& emit) {
  auto all = [&](GenSection part) {
    // Null entries are passed on too, so emit has to accept a null diagram; the table and factory
    // loops below test for it themselves.
    for (DiagramRep* d : diagrams) emit(d, part);
  };
  if (section != GenSection::Tables) {
    all(section);
    return;
  }
  genEmit(f, kDiagramTableHead, {{"row", family.rowType}, {"table", family.table}});
  // A switched-off diagram keeps its row here and loses only its factory line further down.
  for (DiagramRep* d : diagrams)
    if (d) genEmit(f, kDiagramTableRow, {{"id", d->id}, {"name", safe(d->name)}});
  genEmit(f, kDiagramTableEnd);
  all(GenSection::Tables);
  genEmit(f, kDiagramFactoryHead, {{"kind", family.kind}, {"owner", ""}});
  int lines = 0;
  for (DiagramRep* d : diagrams) {
    if (!d || d->isOff()) continue;
    genEmit(f, kDiagramFactoryLine, {{"id", d->id}, {"cls", genDiagramClass(family, d)}});
    lines++;
  }
  if (!lines) genEmit(f, kDiagramFactoryUnused);
  genEmit(f, kDiagramReturnNull);
}

// Fixes the order of a diagram's point code: rows, the caller's between text, factory, conditions,
// filters. The points callback is called four times, once per section, and must write only the
// part it is asked for.
void genDiagramPointTables(FILE* f, const std::string& name, const std::string& cls,
                           const std::function<void(GenSection)>& points,
                           const std::function<void()>& between) {
  genEmit(f, kDiagramPointTableHead, {{"cls", cls}});
  points(GenSection::PointRows);
  genEmit(f, kDiagramPointTableEnd);
  between();
  genEmit(f, kDiagramPointFactoryHead, {{"cls", cls}});
  points(GenSection::PointFactory);
  genEmit(f, kDiagramPointFactoryEnd);
  genEmit(f, kDiagramPointCtor, {{"diagram", name}});
  points(GenSection::PointConditionCalls);
  // Reached in the generated code when no condition call matched: an unknown condition does not
  // hold, whereas the filter function further down ends in true and so accepts by default.
  genEmit(f, kDiagramReturnFalse);
  genEmit(f, kDiagramPointAcceptHead, {{"diagram", name}});
  points(GenSection::PointFilterCalls);
  genEmit(f, kDiagramReturnTrue);
}

void genDiagramInit(FILE* f, const std::string& cls, DiagramRep* d) {
  genEmit(f, kDiagramInitHead, {{"cls", cls}});
  genPut(f, genExpand(d->getInit()));
  genEmit(f, kDiagramReturnZero);
}

// Puts the diagram's class name in place of the generic qualifiers the user may have written. With
// the short name "Foo" and the class "Guard_Logic", " Foo::run" becomes " Guard_Logic::run".
std::string genDiagramSource(DiagramRep* d, const std::string& cls, const char* shortName,
                             const char* longName) {
  const std::string own = " " + cls + "::";
  // The leading space is part of the search text, so a longer name that merely ends in the short
  // one, such as "MyFoo::", is left alone.
  std::string src = genReplace(d->getSource(), (std::string(" ") + shortName + "::").c_str(),
                               own.c_str());
  src = genReplace(src.c_str(), (std::string(" ") + longName + "::").c_str(), own.c_str());
  return genExpand(src.c_str());
}

void genDiagramUserCode(FILE* f, const GenDiagramFamily& family, Database* db, DiagramRep* d) {
  // The list is this function's to delete, which is done after the loop; deleting it when null
  // does nothing.
  GfxObjList* uses = db ? db->getBehaviorsUsing(family.type, d) : nullptr;
  if (uses && uses->nbElem() > 0) {
    genEmit(f, kDiagramUserCodeIds);
    for (int i = 0; i < uses->nbElem(); i++) {
      auto* b = dynamic_cast<BaseObj*>(uses->get(i));
      // Attachments without init code get no block, although the ids are already written once the
      // list has an element.
      if (!b || !b->init.text || !*b->init.text) continue;
      auto* a = dynamic_cast<BaseBhv*>(b);
      // An attachment without an entity is written with the entity id 0.
      BaseItem* owner = a && a->entity ? static_cast<BaseItem*>(a->entity) : nullptr;
      genEmit(f, kDiagramUserCodeBlock, {{"entity", owner ? owner->id : 0},
                                         {"attachment", b->id},
                                         {"init", genExpand(b->init.text)},
                                         {"pad", family.userCodePad}});
    }
  }
  delete uses;
  genEmit(f, kDiagramClose);
}

// The diagram's variables are parsed into a temporary interface class of the same name, so that
// the user data generator can treat them like the members of a user class. It lives only for this
// call and is parsed again for each section.
void genDiagramUserData(DiagramRep* d, FILE* f, GenSection section) {
  CInterface ifc(safe(d->name));
  ifc.parseDeclarations(d->getVariables());
  genUserData(&ifc, f, section, userDataObject(d));
}
