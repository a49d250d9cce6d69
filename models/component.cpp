#include "models/component.h"

#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "models/header_markers.h"
#include "models/member_rules.h"

namespace {

const char* const kInitUser =
    "// General Component callback part.\n// Put here code to init the component values.\n\n"
    "switch (_phase) {\n\n  case INIT: {    // at first start\n  } break;\n\n  case RESET: { \n"
    "  } break;\n\n  case START: { // when SIM/Component start\n  } break;\n\n  case PAUSE: { // "
    "when SIM/Component pause\n  } break;\n\n  case RESUME: { // when SIM/Component resume\n  } "
    "break;\n\n  case STOP: {  // when SIM/Component stop\n  } break;\n\n  case UPDATE: {\n  } "
    "break;\n\n  case ENABLE: {\n  } break;\n\n  case DISABLE: {  // at Exit/Leave\n  } break;\n\n"
    "  case ENTITY_FOCUS: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case "
    "ENTITY_UNFOCUS: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case ADD_ENTITY: {\n   "
    "Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case DEL_ENTITY: {\n   Entity* ent = "
    "_udata(Entity);\n   (void) ent;\n  } break;\n\n  case ENTITY_REPOS: { // user reposition \n  } break;\n\n  "
    "case CLEAN: {    // at Exit/Leave\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case "
    "RESTORE: {\n  } break;\n\n  case REBUILD: {  // after restore\n  } break;\n\n  case RESIZE: {"
    "  // called at cv_rtc->scenario->resize()\n  } break;\n}\n";
const char* const kInitBound =
    "// General Component Interface.\n// Put here code to init the component values.\n\n";
const char* const kSource =
    "// Implement here all your Component methods\n// void %s::method(...\n\n";
const char* const kVariables =
    "/* Declare here your component data and methods\n   Do NOT define Constructors or "
    "Destructor!!\n   Use //&& after any data for automatic user-interface: \n   LBL[label] "
    "DEF[default] MMX[min-max] HINT[] LIST[] TYPE[]\n   SET[function] INTF[class] UNIT[unit] \n*/"
    "\n\n// Method Section:\npublic:\n\nprotected:\n\nprivate:\n\n\n// Data & Interface Section:\n"
    "public:\n\nprotected:\n\nprivate:\n\n";
const char* const kInline =
    "// Declare here all Component inline function\n// inline void %s::function(...\n\n";
const char* const kRuntime =
    "// Implement here the main Component runtime part.\n// Return STANDBY when Component is "
    "idle or not setup.\n// Return AGAIN otherwise.\n\n";

// Classes and headers renamed over the versions: up to the version, a header equal to
// oldHeader (any case) and a component named exactly oldName (or oldName2) take the new ones.
struct Renamed {
  int upTo;
  const char* oldHeader;
  const char* newHeader;
  const char* oldName;
  const char* oldName2;
  const char* newName;
};
const Renamed kRenamed[] = {
    {421, "Satellite/orbit_SGP4.h", "Satellite/SGP4.h", "Orbit_SGP4", "SGP4", "pSGP4"},
    {450, "Satellite/J2.h", "Satellite/two_body.h", "pJ2", nullptr, "pTwoBody"},
    {550, "flight_manage.h", "flight_manager.h", "FlightManage", nullptr, "FlightManager"},
};

}  // namespace

CompRep::CompRep(int px, int py, const char* objName) : DModRep(px, py, objName) {
  type = TT_Component;
  changeName(getTypeTag(TT_Component));
  if (interfaces != nullptr) std::strncpy(interfaces->name, name, sizeof interfaces->name - 1);
}

CompRep::CompRep(CompRep* source) : DModRep(0, 0, nullptr) {
  type = TT_Component;
  if (source != nullptr) source->copyTo(this);
}

CompRep::~CompRep() = default;

void CompRep::copyTo(CompRep* target) {
  if (target == nullptr || target == this) return;
  DModRep::copyTo(static_cast<DModRep*>(target));
  rate.copyTo(target->rate);
  runtimeCode.copyTo(&target->runtimeCode);
  target->startSwitch = startSwitch;
  target->randomStart = randomStart;
  target->id = -1;
}

Base* CompRep::duplicate() { return new CompRep(this); }

void CompRep::clear() {
  if (!isAlias) runtimeCode.freeText();
  DModRep::clear();
}

const char* CompRep::defaultInit() { return strDupTemp(headerBound ? kInitBound : kInitUser); }
const char* CompRep::defaultSource() { return strReplaceAll("%s", name, kSource); }
const char* CompRep::defaultVariables() { return strDupTemp(kVariables); }
const char* CompRep::defaultInline() { return strReplaceAll("%s", name, kInline); }
const char* CompRep::defaultRuntime() { return kRuntime; }

int CompRep::write(FILE* f) {
  if (f == nullptr) return 0;
  int ok = DModRep::write(f);
  runtimeCode.attachTo(this, 20, "runtime", 0);
  ok &= runtimeCode.write(f);
  rate.write(f);
  fprintf(f, "%d\t%d\n", startSwitch, randomStart);
  return ok && !ferror(f) ? 1 : 0;
}

int CompRep::read(FILE* f, int v) {
  CompFields fields;
  if (!readCompFields(f, v, fields)) return 0;
  applyCompFields(fields, v);
  return 1;
}

int CompRep::readCompFields(FILE* f, int v, CompFields& out) {
  if (!readDModFields(f, v, out.dmod)) return 0;
  std::string what = "component <" + out.dmod.obj.base.item.name + ">";
  RecordIn in(f, what.c_str());
  in.code(&out.runtime, v, "runtime code");
  if (!in.ok()) return 0;
  out.rate = rate;
  if (!out.rate.read(f, v)) return in.fail("rate");
  out.start = 1;
  out.random = 1;
  if (v >= 26) {
    in.num(&out.start, "start switch");
    if (v >= 500)
      in.num(&out.random, "random start");
    else
      out.random = 0;
  }
  return in.ok() ? 1 : 0;
}

void CompRep::applyCompFields(CompFields& fields, int v) {
  applyDModFields(fields.dmod, v);
  runtimeCode.takeFrom(fields.runtime);
  rate = fields.rate;
  startSwitch = fields.start;
  randomStart = fields.random;
  if (!memberRules()->upgradesRecords()) return;
  if (v < 345 && init.text != nullptr && std::strstr(init.text, "case RESUME:") != nullptr) {
    std::string text = init.text;
    size_t at;
    while ((at = text.find("case RESUME:")) != std::string::npos)
      text.replace(at, 12, "case RELEASE:");
    setCodeText(&init, text.c_str());
  }
  for (const Renamed& r : kRenamed) {
    if (v > r.upTo) continue;
    if (strEqualNoCase(header, r.oldHeader)) copyText(header, r.newHeader);
    if (std::strcmp(name, r.oldName) == 0 || (r.oldName2 && std::strcmp(name, r.oldName2) == 0))
      changeName(r.newName);
  }
}

int CompRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int n = DModRep::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (nameOnly || pattern == nullptr) return n;
  int r = runtimeCode.searchReplace(pattern, replacement, replace);
  if (r > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return n + r;
}

void CompRep::bindHeader(const char* newName, const char* newHeader, const char* newLibrary) {
  DModRep::bindHeader(newName, newHeader, newLibrary);
  if (!memberRules()->consultsHeaders()) return;   // no FREQUENCY or RANDOM_START
  const char* value = headerGetKey("FREQUENCY", header);
  std::string frequency = value ? value : "";
  if (!frequency.empty()) rate.setPeriod(RateDef::parse(frequency.c_str()));
  value = headerGetKey("RANDOM_START", header);
  randomStart = value != nullptr && strMeansTrue(value) ? 1 : 0;
}

int CompRep::exportFile(const char* path) {
  return exportAs(path, ".cpt", TT_Component, "models");
}

int CompRep::importFile(const char* path) {
  if (!importAs(path, ".cpt", TT_Component, "models")) return 0;
  rebindHeader();
  afterLoad();
  return 1;
}
