// The class files of a data model or a component: a stand-alone header, whose section lines
// ("// [!CV]  ") and key lines ("// [!VL]  ") the header-marker reader reads back, and a code
// file with the method bodies.
#include <cctype>
#include <cstdio>
#include <string>

#include "codegen/families/gen_models.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_userdata.h"
#include "core/rates.h"
#include "dbobj/interface_class.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model_list.h"
#include "platform/whole_file.h"

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = (char)std::toupper((unsigned char)c);
  return s;
}

std::string fileName(const char* path) {
  std::string p = path ? path : "";
  const size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

void setters(DModRep* d, FILE* f, int code) {
  UserDataObject o = userDataObject(d);
  o.baseClass = d->inherit;
  CInterface ifc(o.name.c_str());
  ifc.parseDeclarations(o.variables.c_str());
  genUserData(&ifc, f, code, o);
}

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

int genClassFiles(DModRep* d, const char* headerPath, const char* codePath) {
  if (!d) return 0;
  const bool comp = dynamic_cast<CompRep*>(d) != nullptr;
  const std::string K = d->name ? d->name : "";
  auto* parent = dynamic_cast<DModRep*>(d->parent);
  if (FILE* h = headerPath ? wholeFileCreateAsGiven(headerPath) : nullptr) {
    genPrint(h, "//\n// %s: %s class header, written by the code generator.\n//\n\n", K.c_str(),
             comp ? "component" : "data-model");
    genPrint(h, "#ifndef %s", upper("cv_" + K + "_h\n").c_str());
    genPrint(h, "#define %s\n", upper("cv_" + K + "_h\n").c_str());
    genPut(h, "// [!CV]  DEFINITION \n// ------------------ \n// Include directives \n// ------------------ \n\n");
    genPut(h, comp ? "#include <cv_components.h> \n" : "#include <cv_datamodels.h> \n");
    genPut(h, "#include <cls_types.h> \n\n");
    if (parent && parent->headerBound && parent->header[0]) genPrint(h, "#include <%s>\n", parent->header);
    genPut(h, "// -------------------- \n// Forward declarations \n// -------------------- \n\n// Local includes \n\n");
    genPut(h, genExpand(d->getInclude()));
    genPut(h, "\n");
    for (int i = 0; i < d->uses.count(); i++) {
      const std::string header = boundHeader(d, d->uses.get(i));
      if (!header.empty()) genPrint(h, "#include <%s>\n", header.c_str());
    }
    genPut(h, "\n// ----------------- \n// Class declaration \n// ----------------- \n// [!CV]  END \n\n");
    genPut(h, "// [!CV]  HELP \n");
    genPrint(h, comp ? "/** \\brief %s data-model class file \n\n" : "/** \\brief %s component class \n\n", K.c_str());
    genPut(h, d->description.text ? d->description.text : "");
    genPut(h, "\n*/  \n// [!CV]  END \n\n");
    if (comp) genPrint(h, "// [!VL]  FREQUENCY   %s\n", RateDef::label(static_cast<CompRep*>(d)->rate.period));
    genPrint(h, "// [!VL]  INHERIT     %s\n", d->inherit);
    genPut(h, "// [!VL]  USES ");
    for (int i = 0; i < d->uses.count(); i++) genPrint(h, "%s, ", d->uses.get(i));
    genPut(h, "\n\n//====================================================  \n");
    const std::string base = parent && parent->name ? parent->name : (comp ? "Cv_Component" : "Cv_DataModel");
    genPrint(h, "class %s : public %s\n{  \n", K.c_str(), base.c_str());
    genPut(h, "// [!CV]  CLASS  \n\n");
    genPut(h, d->getVariables());
    genPut(h, "\npublic: \n\n/// Brief Description \n///  \n\nprotected: \n// [!CV]  END \n");
    if (comp)
      genPrint(h, "  public:  \n     %s();\n     %s(int id);\n\n     virtual int  tic();\n"
                  "     virtual int  react(int, MData*);\n     virtual int  init(int, MData*);\n"
                  "     virtual void setDefault();\n     virtual void setUserCode();\n"
                  "     virtual void setUserData(UsrInterface*);\n     virtual void update(char* =0);\n\n",
               K.c_str(), K.c_str());
    else
      genPut(h, "  public:  \n    virtual int init(int, MData*);\n    virtual void setDefault();  // from makelib time\n"
                "    virtual void setUserCode(); // in code generated\n    virtual void setUserData(UsrInterface*);\n"
                "    virtual void update(char*);\n    virtual int  react(int, MData*);\n\n");
    genPut(h, "  public: // Interface Generated\n");
    setters(d, h, 57);
    genPut(h, "\n\n  protected: \n\n  private: \n\n}; \n\n");
    if (comp) genPut(h, replaced(genExpand(d->getInline()), {" Cpt::", " Component::"}, " " + K + "::"));
    else genPut(h, replaced(genExpand(d->getInline()), {" Obj::", " Object::", " DataModel::", " Dml::"}, " " + K + "::"));
    setters(d, h, 58);
    genPut(h, "\n#endif \n");
    wholeFileCommit(h);
  }
  FILE* c = codePath ? wholeFileCreateAsGiven(codePath) : nullptr;
  if (!c) return 0;
  genPrint(c, "//\n// %s: %s class code, written by the code generator.\n//\n\n", K.c_str(),
           comp ? "component" : "data-model");
  genPut(c, "// ------------------  \n// Include directives  \n// ------------------ \n// System Includes  \n"
            "#include <sstream> \n#include <stdio.h>  \n#include <stdlib.h> \n#include <sys/types.h>  \n"
            "#include <math.h>  \n\n// Project Includes \n\n// Local Includes \n");
  genPrint(c, "#include <%s> \n", fileName(headerPath).c_str());
  genPut(c, comp ? "#include <macros.h> \n#include <basic_dyn.h> \n#include <cv_rtc.h> \n#include <cv_scenarios.h> \n\n"
                   "#include \"array.cpp\" \n\n#define _udata(x) (x*)(_mdata?_mdata->data:NULL) \n\n"
                 : "#include <macros.h> \n#include <cv_rtc.h> \n#include <cv_scenarios.h> \n\n");
  genPut(c, "// --------------------  \n// Forward declarations  \n// --------------------  \n\n"
            "// -------------  \n// Global data    \n// -------------  \n\n"
            "// ------------------  \n// Member definitions  \n// ------------------  \n\n\n");
  if (comp) {
    const std::string B = d->inherit[0] ? d->inherit : "Cv_Component";
    genPrint(c, "// ************************************************* \n%s::%s() : \n    %s(0) \n{ \n", K.c_str(), K.c_str(), B.c_str());
    genPut(c, "    Cv_CycleRate::reset(1, 0, true); // 1hz, local, cycle \n    setDefault();  \n    init(INIT, NULL);  \n} \n\n");
    genPrint(c, "// ************************************************* \n%s::%s(int id) : \n    %s(id) \n{  \n", K.c_str(), K.c_str(), B.c_str());
    genPut(c, "    Cv_CycleRate::reset(1, 0, true); // 1hz, local, cycle \n    setDefault();  \n    init(INIT, NULL);  \n}  \n\n");
  }
  genMember(d, c, 76);
  return wholeFileCommit(c);
}
