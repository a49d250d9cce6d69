// The RTI kinds' generators, the header beside the adapter headers, and the federate's names; the
// fixed text is in codegen/templates/hla/hla_frame.h.
#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/driver/gen_context.h"

#include <map>
#include <utility>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla13_ambassador.h"
#include "codegen/families/networks/hla/hla13_item.h"
#include "codegen/families/networks/hla/hla_amb1516.h"
#include "codegen/families/networks/hla/hla_item1516.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/templates/hla/hla_frame.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "database/database.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/networks.h"

namespace {

// Every kind has its generators: the IEEE 1516 kinds (1, 3, 4) and the HLA 1.3 kinds (7, 2, 5).
const std::vector<HlaKind> kKinds = {
    {7, "HLA 1.3", "KD", kHlaFrameMacro13, kHlaFrameIncludesKd13, "hla13", genAmbassadorHla13, genHla13Item},
    {2, "HLA 1.3", "Pitch", kHlaFrameMacro13, kHlaFrameIncludesPitch13, "hla13", genAmbassadorHla13, genHla13Item},
    {1, "IEEE 1516", "Pitch", kHlaFrameMacro1516, kHlaFrameIncludesPitch1516, "hla1516", genAmbassadorPitch1516,
     genItemPitch1516},
    {3, "IEEE 1516-2010", "Pitch", kHlaFrameMacroEvolved, kHlaFrameIncludesEvolved, "hlaEvolved", genAmbassadorEvolved,
     genItemEvolved},
    {5, "HLA 1.3", "MAK", kHlaFrameMacro13, kHlaFrameIncludesMak13, "hla13", genAmbassadorMak13, genMak13Item},
    {4, "IEEE 1516", "MAK", kHlaFrameMacro1516, kHlaFrameIncludesMak1516, "hla1516", genAmbassadorMak1516, genItemMak1516},
};

std::string engineNameOf(Database& db) {
  std::string n = db.generatorName[0] ? db.generatorName : db.options.targetName;
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

FedList* hlaOf(Database& db) {
  auto* nets = dynamic_cast<Networks*>(db.networks);
  return nets ? &nets->hla : nullptr;
}

FedItem* itemAt(FedList& hla, int i) { return static_cast<FedItem*>(hla.items.get(i)); }

}  // namespace

const std::vector<HlaKind>& hlaKinds() { return kKinds; }

const HlaKind* hlaKind(int rtiKind) {
  for (const HlaKind& k : kKinds)
    if (k.rtiKind == rtiKind) return &k;
  return nullptr;
}

namespace {

// The federate's text names a few things of the engine the way the design assumed them; the
// engine's forms (codegen/README.md, the engine dialect).
const std::vector<std::pair<const char*, const char*>> kEngineDialect = {
    {"cv_rtc->scenario", "cvCurrentScenario"},
    {"cv_rtc->doMonitor(EE_HLA)", "cv_rtc->canMonitor()"},
    {"cv_rtc->isIdle()", "(genRtcState() == RTC_Idle)"},
    {"cv_rtc->isStarting()", "(genRtcState() == RTC_Starting)"},
    {"cv_rtc->isStopping()", "genRtcStopping()"},
    {"cv_rtc->getSimMode()", "genRtcState()"},
    {"cv_rtc->getSimSpeedFactor()", "genRtcSpeedFactor()"},
    {"cv_rtc->setCurrentTime(", "genRtcSetTime("},
    {"entity->findDataModel(", "genFindMember(entity, TT_DataModel, "},
};

}  // namespace

std::string hlaEngineDialect(const std::string& text) {
  std::string out = text;
  for (const auto& row : kEngineDialect) out = genReplace(out.c_str(), row.first, row.second);
  return out;
}

namespace {

// A generator's text through the engine dialect.
template <class Fn>
void dialectWritten(FILE* f, Fn fn) {
  genPut(f, hlaEngineDialect(genFormatted(fn)));
}

}  // namespace

void hlaAmbassador(Database& db, FedList& hla, FILE* f, GenSection section) {
  const HlaKind* k = hlaKind(hla.def.rtiKind);
  if (k && k->ambassador) dialectWritten(f, [&](FILE* out) { k->ambassador(db, hla, out, section); });
}

void hlaItem(Database& db, FedItem& item, FILE* f, GenSection s) {
  if (item.isOff() || !item.owner) return;
  const int kind = item.owner->def.rtiKind;
  const HlaKind* k = hlaKind(kind);
  if (!k) return;
  if (s == GenSection::ClassDecl) genSideFile(hlaHeaderPath(kind), hlaHeaderText(kind, engineNameOf(db).c_str()));
  if (k->item) dialectWritten(f, [&](FILE* out) { k->item(db, item, out, s); });
}

std::string hlaHeaderPath(int rtiKind) {
  const HlaKind* k = hlaKind(rtiKind);
  return k ? std::string("include/") + k->headerFolder + "/crv_header.h" : "";
}

std::string hlaHeaderText(int rtiKind, const char* engineName) {
  return genFill(kHlaFrameHeader, {{"engine", cLiteral(engineName)}, {"gap", rtiKind != 3 ? kHlaFrameHeaderGap : ""}});
}

std::string hlaGenerationIncludeFolder(Database& db) {
  FedList* hla = hlaOf(db);
  if (!hla || hla->hlaOff || hla->items.nbElem() == 0) return "";
  const HlaKind* k = hlaKind(hla->def.rtiKind);
  return k ? std::string("include/") + k->headerFolder : "";
}

bool hlaFederateGenerated(Database& db) {
  FedList* hla = hlaOf(db);
  if (!hla || hla->hlaOff || hla->items.nbElem() == 0) return false;
  const HlaKind* k = hlaKind(hla->def.rtiKind);
  return k && k->ambassador;
}

int hlaRtiKind(Database& db) {
  FedList* hla = hlaOf(db);
  return hla ? hla->def.rtiKind : 0;
}

// ---- names ------------------------------------------------------------------------------------

namespace {

// A generated name and the database name it came from.
struct Source {
  std::string kind, name;  // name as reported ("<item>.<entry>" for an entry)
  int id;
  std::string plain;       // the name the identifier is made of
};

std::string described(const Source& s) {
  return s.kind + " " + s.name + " (id " + std::to_string(s.id) + ")";
}

// Every generated name of the federation that is not disabled, with where it comes from, in
// item and entry order; each() receives (generated name, its category, source).
template <class Fn>
void eachFederateName(FedList& hla, Fn each) {
  if (hla.hlaOff) return;  // a disabled federation is written as stubs: no name is used
  for (int i = 0; i < hla.items.nbElem(); i++) {
    FedItem* item = itemAt(hla, i);
    if (item->isOff()) continue;
    const std::string itemName = item->name ? item->name : "";
    each(hlaItemClass(item), std::string("class"), Source{"FedItem", itemName, item->id, itemName});
    SomEntry* cls = nullptr;
    for (int e = 0; e < item->entryCount(); e++) {
      SomEntry* entry = item->entry(e);
      const std::string entryName = entry->name ? entry->name : "";
      const Source src{"SOM entry", itemName + "." + entryName, entry->id, entryName};
      if (entry->isClass()) {
        cls = entry;
        const bool object = entry->kind == SOM_ObjectClass;
        const char letter = hlaHolderLetter(entry);
        each(hlaHolderType(letter, object, entry->name), std::string("holder"), src);
        each(hlaHolderMember(letter, object, entry->name), std::string("holder member"), src);
      } else if (cls) {
        // Handle members are names inside the holder of their class.
        each(hlaMemberId(entry->name),
             "handle of " + hlaHolderType(hlaHolderLetter(cls), cls->kind == SOM_ObjectClass, cls->name), src);
      }
    }
  }
}

}  // namespace

void hlaFederateNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>&) {
  FedList* hla = hlaOf(db);
  if (!hla) return;
  eachFederateName(*hla, [&](const std::string& generated, const std::string&, const Source& src) {
    names.push_back({src.kind, src.name, src.id, generated});
  });
}

const GenFamilyEntry kHlaFederateFamily = {GF_Hla, nullptr, hlaFederateNames, hlaFederateChecks};

void hlaFederateChecks(Database& db, std::vector<std::string>& problems) {
  FedList* hla = hlaOf(db);
  if (!hla) return;
  // The original name behind each generated one, by category: one class of one name is used
  // by several items without clashing; two different names giving one identifier clash.
  std::map<std::pair<std::string, std::string>, std::pair<std::string, Source>> seen;
  eachFederateName(*hla, [&](const std::string& generated, const std::string& category, const Source& src) {
    auto [at, fresh] = seen.emplace(std::make_pair(category, generated), std::make_pair(src.plain, src));
    if (fresh || at->second.first == src.plain) return;
    problems.push_back("Cannot generate: " + described(src) + ": its " + category + " name \"" + generated +
                       "\" is also that of " + described(at->second.second));
  });
}
