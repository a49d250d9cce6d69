// The class files of a data model or a component: a stand-alone header, whose section lines
// ("// [!CV]  ") and key lines ("// [!VL]  ") the header-marker reader reads back, and a code
// file with the method bodies.
#include <cctype>
#include <cstdio>
#include <string>

#include "codegen/families/gen_models.h"
#include "codegen/text/gen_out.h"
#include "codegen/templates/class_files.h"
#include "codegen/text/gen_template.h"
#include "core/rates.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model_list.h"
#include "core/whole_file.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = (char)std::toupper((unsigned char)c);
  return s;
}

// Keeps what follows the last '/', so "out/gen/Pump.h" gives "Pump.h"; a path without a slash
// comes back whole and a null path as an empty string.
std::string fileName(const char* path) {
  std::string p = path ? path : "";
  const size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The patterns are applied one after another, each on the result of the one before, so their order
// matters as soon as the replacement text contains a later pattern.
std::string replaced(std::string text, std::initializer_list<const char*> from, const std::string& to) {
  for (const char* p : from) text = genReplace(text.c_str(), p, to.c_str());
  return text;
}

// The header of a used name resolved to an object bound to a header, else "".
std::string boundHeader(DModRep* d, const char* used) {
  ModelList* m = d->manager();
  auto* other = m ? dynamic_cast<DModRep*>(m->findObject(1112, used)) : nullptr;
  return other && other->headerBound && other->header[0] ? other->header : "";
}

}  // namespace

// The header is written first and the code file second; a null path, or a file that cannot be
// created, skips that file and leaves the other unaffected. The return value speaks for the code
// file: its commit result, or 0 when d is null or no code file was opened.
int genClassFiles(DModRep* d, const char* headerPath, const char* codePath) {
  if (!d) return 0;
  const bool comp = dynamic_cast<CompRep*>(d) != nullptr;
  const std::string K = d->name ? d->name : "";
  const char* kind = comp ? "component" : "data-model";
  auto* parent = dynamic_cast<DModRep*>(d->parent);
  if (FILE* h = headerPath ? wholeFileCreateAsGiven(headerPath) : nullptr) {
    // The model's name goes into the guard in capitals: "Pump" gives "CV_PUMP_H".
    const std::string guard = upper("cv_" + K + "_h");
    const bool parentHeader = parent && parent->headerBound && parent->header[0];
    genEmit(h, kClassHeaderHead,
            {{"cls", K}, {"kind", kind}, {"guard", guard}, {"library", comp ? "cv_components.h" : "cv_datamodels.h"},
             {"parent", parentHeader ? genFill(kClassHeaderInclude, {{"header", parent->header}}) : ""},
             {"code", genExpand(d->getInclude())}});
    // A used name that resolves to no object bound to a header adds no include here, yet it still
    // appears in the list of used names written further down.
    for (int i = 0; i < d->uses.count(); i++) {
      const std::string header = boundHeader(d, d->uses.get(i));
      if (!header.empty()) genEmit(h, kClassHeaderInclude, {{"header", header}});
    }
    // The rate exists in CompRep alone, so the static_cast relies on comp, which the dynamic_cast
    // at the top has settled; a data model gets an empty text instead.
    const std::string frequency =
        comp ? genFill(kClassHeaderFrequency, {{"rate", RateDef::label(static_cast<CompRep*>(d)->rate.period)}}) : "";
    genEmit(h, kClassHeaderHelp,
            {{"cls", K}, {"brief", comp ? "data-model class file" : "component class"},
             {"description", d->description.text ? d->description.text : ""}, {"frequency", frequency},
             {"inherit", d->inherit}});
    for (int i = 0; i < d->uses.count(); i++) genPut(h, std::string(d->uses.get(i)) + ", ");
    // A model without a named parent derives directly from the engine class of its kind.
    const std::string base = parent && parent->name ? parent->name : (comp ? "Cv_Component" : "Cv_DataModel");
    genEmit(h, kClassHeaderClass,
            {{"cls", K}, {"base", base}, {"variables", d->getVariables()},
             {"methods", genFill(comp ? kComponentFileMethods : kDataModelFileMethods, {{"cls", K}})}});
    genMemberUserData(d, h, {GenSection::UserDataSetterDecls});
    // Inline code may be written against short class names, which become the real one here: for a
    // model "Pump", " Cpt::start" turns into " Pump::start". The blank in front belongs to the
    // pattern and keeps a longer name such as "MyCpt::" from being changed.
    const std::string inlineCode = comp ? replaced(genExpand(d->getInline()), {" Cpt::", " Component::"}, " " + K + "::")
                                        : replaced(genExpand(d->getInline()), {" Obj::", " Object::", " DataModel::", " Dml::"},
                                                   " " + K + "::");
    genEmit(h, kClassHeaderClassEnd, {{"code", inlineCode}});
    genMemberUserData(d, h, {GenSection::UserDataSetters});
    genEmit(h, kClassHeaderEnd);
    wholeFileCommit(h);
  }
  FILE* c = codePath ? wholeFileCreateAsGiven(codePath) : nullptr;
  if (!c) return 0;
  genEmit(c, kClassCodeHead,
          {{"cls", K}, {"kind", kind}, {"header", fileName(headerPath)},
           {"includes", comp ? kComponentFileIncludes : kDataModelFileIncludes}});
  if (comp) genEmit(c, kComponentFileConstructors, {{"cls", K}, {"base", d->inherit[0] ? d->inherit : "Cv_Component"}});
  genMember(d, c, GenSection::MemberClassFileBodies);
  return wholeFileCommit(c);
}
