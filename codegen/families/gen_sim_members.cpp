// The members that wrap code of outside tools: Simulink models (the code generated from a
// Simulink diagram), GL Studio models (a GL Studio application) and MATLAB functions (a
// function of the database's MATLAB library). Each becomes a class of its own; the model's
// emitter asks them for their parts. Their text needs the outside tools' headers and runtime,
// which this platform does not have: it is written for a build where they are.
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

#include "codegen/families/gen_models.h"
#include "codegen/text/gen_out.h"
#include "core/type_codes.h"
#include "models/glstudio.h"
#include "models/matlab_function.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"

namespace {

std::string nameOf(Base* o) { return o && o->name ? o->name : ""; }

std::string ownerName(BaseObj* member) {
  auto* m = dynamic_cast<ModelRep*>(member->model);
  return m ? nameOf(m) : "";
}

std::string className(BaseItem* item) { return item->genClassName(nullptr, item->name ? item->name : ""); }

// The year of the MATLAB release text: the four digits after the "R" of "R20", else 0.
int releaseYear(ModelList* ml) {
  if (!ml) return 0;
  const char* at = std::strstr(ml->release, "R20");
  if (!at) return 0;
  int year = 0;
  for (int i = 1; i <= 4; i++) {
    if (!std::isdigit(static_cast<unsigned char>(at[i]))) return 0;
    year = year * 10 + (at[i] - '0');
  }
  return year;
}

ModelList* managerOf(BaseObj* member) {
  auto* m = dynamic_cast<ModelRep*>(member->model);
  return m ? m->manager() : nullptr;
}

// The three inline accessors and the class head shared by both wrapped kinds (engine dialect:
// the engine's virtual operations return int and are marked override).
void classHead(FILE* f, const std::string& C) {
  genPut(f, "//=================================\n");
  genPrint(f, "class %s : public Cv_Component\n{ \n  public: \n", C.c_str());
  genPrint(f, "    %s() : Cv_Component(0) { init(INIT, NULL); }\n", C.c_str());
  genPrint(f, "    %s(int id) : Cv_Component(id) {}\n", C.c_str());
  genPrint(f, "    ~%s() { if (!cleaned) init(CLEAN, NULL); }\n\n", C.c_str());
  genPut(f, "    void setUserCode() override;\n    int init(int, MData*) override;\n"
            "    int  react(int, MData*) override;\n    int  tic() override;\n\n");
}

void classAccessors(FILE* f, const std::string& M) {
  genPrint(f, "  public: \n    %s_Mdl*    model();\n", M.c_str());
  genPut(f, "    Scenario*  scen();\n    Entity*    ent();\n    Player*    ply();\n\n");
}

void inlines(FILE* f, const std::string& C, const std::string& M) {
  genPrint(f, "inline %s_Mdl*   %s::model() { return (%s_Mdl*)Cv_Base::model; }\n", M.c_str(), C.c_str(), M.c_str());
  genPrint(f, "inline Scenario* %s::scen() { return (Scenario*)Cv_Base::scenario; }\n", C.c_str());
  genPrint(f, "inline Entity*   %s::ent() { return (Entity*)Cv_Base::entity; }\n", C.c_str());
}

void reactAndUserCode(FILE* f, const std::string& C) {
  genPrint(f, "// ************************************************* \nint %s::react(int _event, MData* _mdata)\n{\n", C.c_str());
  genPut(f, "   (void) _event; (void) _mdata;\n   return 0;\n}\n\n");
  genPrint(f, "//**********************************\nvoid %s::setUserCode()\n{\n}\n\n", C.c_str());
}

// ---- Simulink --------------------------------------------------------------------------------

// Shortcuts, then "I:", "O:" and "$$" in their forms (only those given in forms).
std::string simulinkRewrite(const char* text, const std::string& S, int year, const char* forms) {
  std::string t = genExpand(text);
  const bool direct = year > 2018;
  const std::string in = direct ? "((ExternalInputs_" + S + " *) mdl->inputs)->"
                                : "((ExternalInputs_" + S + " *) mdl->ModelData.inputs)->";
  const std::string out = direct ? "((ExternalOutputs_" + S + " *) mdl->outputs)->"
                                 : "((ExternalOutputs_" + S + " *) mdl->ModelData.outputs)->";
  const std::string par = direct ? "((Parameters_" + S + " *) mdl->defaultParam)->"
                                 : "((Parameters_" + S + " *) mdl->ModelData.defaultParam)->";
  if (std::strchr(forms, 'I')) t = genReplace(t.c_str(), "I:", in.c_str());
  if (std::strchr(forms, 'O')) t = genReplace(t.c_str(), "O:", out.c_str());
  if (std::strchr(forms, '$')) t = genReplace(t.c_str(), "$$", par.c_str());
  return t;
}

void genSimulink(SFilRep* s, FILE* f, int code) {
  if (!s || s->isOff()) return;
  const std::string C = className(s);
  const std::string S = s->modelName;
  const std::string M = ownerName(s);
  const int year = releaseYear(managerOf(s));
  const char* s_ = S.c_str();
  switch (code) {
    case 0:
      genPrint(f, "#include <%s.h> \n", s_);
      break;
    case 1:
      if (year >= 2015) {
        genPrint(f, "typedef rtModel_%s_T rtModel_%s; \n", s_, s_);
        if (s->inputs.count()) genPrint(f, "typedef ExtU_%s_T ExternalInputs_%s; \n", s_, s_);
        if (s->outputs.count()) genPrint(f, "typedef ExtY_%s_T ExternalOutputs_%s; \n\n", s_, s_);
      }
      classHead(f, C);
      classAccessors(f, M);
      genPrint(f, "  private: \n    rtModel_%s* mdl;\n}; \n\n", s_);
      inlines(f, C, M);
      break;
    case 2:
      genPrint(f, "Player* %s::ply() { return (Player*)((Scenario*)scen())->ply(); }\n\n", C.c_str());
      break;
    case 3:
      genPrint(f, "// ************************************************* \nint %s::init(int _phase, MData* _mdata)\n{\n", C.c_str());
      genPut(f, "   (void) _phase; (void) _mdata;\n"
                "   if (_phase == INIT) {\n      mdl = rt_createModel();\n      rt_initializeModel(mdl);\n   } \n"
                "   if (_phase == CLEAN) {\n      if (mdl) rt_exitModel(mdl);\n      mdl = NULL;\n   }\n\n");
      genPut(f, simulinkRewrite(s->getInit(), S, year, "I$"));
      genPut(f, "   return 0;\n}\n\n");
      reactAndUserCode(f, C);
      genPrint(f, "// ************************************************* \nint %s::tic()\n{\n", C.c_str());
      genPut(f, simulinkRewrite(s->getSource(), S, year, "I$"));
      genPut(f, "   rt_OneStep(mdl); \n");
      genPut(f, simulinkRewrite(s->getVariables(), S, year, "O$"));
      genPut(f, "\n  return AGAIN;\n}\n\n");
      break;
    case 56:
      genPrint(f, "extern rtModel_%s* rt_createModel(void); \n", s_);
      genPrint(f, "extern int_T rt_exitModel(rtModel_%s*); \n", s_);
      genPrint(f, "extern int_T rt_initializeModel(rtModel_%s*);\n", s_);
      genPrint(f, "extern void rt_OneStep(rtModel_%s*);\n\n", s_);
      break;
    default:
      break;
  }
}

// ---- GL Studio -------------------------------------------------------------------------------

// Every "O:" not after a letter, a digit or a quote becomes the design name and "->"; then
// the shortcuts.
std::string glStudioRewrite(const char* text, const std::string& A) {
  std::string t = text ? text : "";
  std::string out;
  for (size_t i = 0; i < t.size(); i++) {
    if (t.compare(i, 2, "O:") == 0) {
      const char before = i ? t[i - 1] : ' ';
      if (!std::isalnum(static_cast<unsigned char>(before)) && before != '"' && before != '\'') {
        out += A + "->";
        i++;
        continue;
      }
    }
    out += t[i];
  }
  return genExpand(out.c_str());
}

void genGlStudio(GlStRep* g, FILE* f, int code) {
  if (!g || g->isOff()) return;
  const std::string C = className(g);
  const std::string M = ownerName(g);
  const std::string A = g->designName;
  switch (code) {
    case 1:
      classHead(f, C);
      genPut(f, g->getVariables());
      classAccessors(f, M);
      genPut(f, "  private: \n}; \n\n");
      inlines(f, C, M);
      break;
    case 56:
      genPrint(f, "#include \"%sApp.h\"\n\n", A.c_str());
      break;
    case 2:
      genPrint(f, "Player* %s::ply() { return (Player*)((Scenario*)scen())->ply(); }\n\n", C.c_str());
      break;
    case 3: {
      genPut(f, "using namespace disti; \n\n");
      genPrint(f, "// ************************************************* \nint %s::init(int _phase, MData* _mdata)\n{\n", C.c_str());
      genPut(f, "   (void) _phase; (void) _mdata;\n   if (_phase == INIT) {\n");
      genPut(f, glStudioRewrite(g->userInit.text, A));
      genPut(f, glStudioRewrite(g->builderInit.text, A));
      genPut(f, "   } \n   if (_phase == CLEAN) {\n");
      genPut(f, glStudioRewrite(g->userClean.text, A));
      genPut(f, glStudioRewrite(g->builderClean.text, A));
      genPut(f, "   }\n\n   return 0;\n}\n\n");
      reactAndUserCode(f, C);
      genPrint(f, "// ************************************************* \nint %s::tic()\n{\n", C.c_str());
      genPut(f, glStudioRewrite(g->userRuntime.text, A));
      genPut(f, "int _ti = 1.f/cv_rtc->getCurrentClockFreq()*166666; \n");
      genPrint(f, "%s->FrameInterval(_ti); \n", A.c_str());
      const std::string frame = genReplace(g->builderRuntime.text, "frameTimer.ElapsedSecondsDouble()",
                                           "cv_rtc->getCurrentRealTime()");
      genPut(f, glStudioRewrite(frame.c_str(), A));
      genPrint(f, "  %s->FrameAnimate();\n", A.c_str());
      genPut(f, "\n  return AGAIN;\n}\n\n");
      break;
    }
    default:
      break;
  }
}

// ---- MATLAB functions ------------------------------------------------------------------------

void genMatlab(MFilRep* m, FILE* f, int code) {
  if (!m || m->isOff()) return;
  const std::string C = className(m);
  const std::string N = nameOf(m);
  const char* c_ = C.c_str();
  const int nOut = m->results.count(), nIn = m->parameters.count();
  auto out = [&](int i) { return m->results.get(i); };
  auto in = [&](int i) { return m->parameters.get(i); };
  std::string P;
  for (int i = 0; i < nIn; i++)
    P += std::string(i ? ", " : "") + m->parameterType(i, 1) + " " + in(i)->name;
  switch (code) {
    case 36:
      genPrint(f, "    %s %s;\n", c_, N.c_str());
      break;
    case 1:
      genPrint(f, "//=================================\nclass %s\n{ \n  public: \n    %s(); \n    ~%s(); \n", c_, c_, c_);
      if (nOut == 1) genPrint(f, "    %s operator()(", m->resultType(0, 1));
      else genPut(f, "    void operator()(");
      genPut(f, P);
      genPut(f, ");\n");
      if (nOut) {
        genPut(f, "\n  public: \n");
        for (int i = 0; i < nOut; i++)
          genPrint(f, MFilRep::isStruct(out(i)) ? "    %s* %s; \n" : "    %s %s; \n", m->resultType(i, 0), out(i)->name);
      }
      genPut(f, "}; \n\n");
      break;
    case 2: {
      genPrint(f, "//**********************************\n%s::%s()\n{\n", c_, c_);
      genPrint(f, "  puts(\"Matlab m.%s() function registered\"); \n", N.c_str());
      for (int i = 0; i < nOut; i++)
        if (MFilRep::isStruct(out(i))) genPrint(f, "  %s = NULL;\n", out(i)->name);
      genPut(f, "}\n\n");
      genPrint(f, "//**********************************\n%s::~%s()\n{\n", c_, c_);
      for (int i = 0; i < nOut; i++)
        if (MFilRep::isStruct(out(i))) genPrint(f, "  if (%s) delete %s;\n", out(i)->name, out(i)->name);
      genPut(f, "}\n\n");
      genPut(f, "//**********************************\n");
      if (nOut == 1) genPrint(f, "%s %s::operator()(", m->resultType(0, 1), c_);
      else genPrint(f, "void %s::operator()(", c_);
      genPut(f, P);
      genPut(f, ")\n{ \n  try { \n  // Create input data \n");
      for (int i = 0; i < nIn; i++) {
        const char* I = in(i)->name;
        if (MFilRep::isVector(in(i)) || MFilRep::isMatrix(in(i))) {
          genPrint(f, "  double* %s_data; \n", I);
          genPrint(f, "  mwArray %s_ptr(1, %s.size(), mxDOUBLE_CLASS, mxREAL);\n", I, I);
          genPrint(f, "  %s_data = (double*) calloc(%s.size(), sizeof(double)); \n", I, I);
          genPrint(f, "  for (int i=0; i<%s.size(); i++) %s_data[i] = %s[i]; \n", I, I, I);
          genPrint(f, "  %s_ptr.SetData(%s_data, %s.size());  \n", I, I, I);
        } else if (MFilRep::isScalar(in(i))) {
          genPrint(f, "  double %s_data[] = {%s}; \n", I, I);
          genPrint(f, "  mwArray %s_ptr(1, 1, mxDOUBLE_CLASS, mxREAL);\n", I);
          genPrint(f, "  %s_ptr.SetData(%s_data, 1);\n", I, I);
        } else if (MFilRep::isString(in(i))) {
          genPrint(f, "  mwArray %s_ptr(%s); \n", I, I);
        }
      }
      genPut(f, "\n     // Create output data \n");
      for (int i = 0; i < nOut; i++) {
        const char* O = out(i)->name;
        if (MFilRep::isStruct(out(i))) {
          genPrint(f, "   if (%s) delete %s;\n", O, O);
          genPrint(f, "   %s = new %s;\n", O, "mwArray");
        } else {
          genPrint(f, "  mwArray %s_ptr;\n", O);
        }
      }
      genPut(f, "\n   // Call the implementation function \n");
      genPrint(f, "  %s(", m->functionName);
      if (nOut) genPrint(f, "%d, ", nOut);
      for (int i = 0; i < nOut; i++) {
        genPrint(f, MFilRep::isStruct(out(i)) ? "*%s" : "%s_ptr", out(i)->name);
        if (i + 1 < nOut || nIn) genPut(f, ", ");
      }
      for (int i = 0; i < nIn; i++) {
        if (i) genPut(f, ", ");
        genPrint(f, MFilRep::isStruct(in(i)) ? "%s" : "%s_ptr", in(i)->name);
      }
      genPut(f, ");\n\n");
      genPut(f, "  // The return value is an mxArray. Use mxGetPr() to get a pointer to data it contains. \n");
      for (int i = 0; i < nOut; i++) {
        const char* O = out(i)->name;
        if (MFilRep::isScalar(out(i))) {
          genPrint(f, "  %s = %s_ptr.Get(1,1); \n", O, O);
        } else if (MFilRep::isString(out(i))) {
          genPrint(f, "  %s = (char*) malloc(sizeof(char)*(%s_ptr.NumberOfElements()+1)); \n", O, O);
          genPrint(f, "  for (int i=1; i<=%s_ptr.NumberOfElements(); i++) { \n", O);
          genPrint(f, "     %s[i-1] = %s_ptr.Get(1,i); \n", O, O);
          genPut(f, "  } \n");
          genPrint(f, "  %s[%s_ptr.NumberOfElements()] = '\\0'; \n", O, O);
        } else if (MFilRep::isVector(out(i))) {
          genPrint(f, "  %s.clear(); \n", O);
          genPrint(f, "  for (int i=1; i<=%s_ptr.NumberOfElements(); i++) { \n", O);
          genPrint(f, "     %s.push_back(%s_ptr.Get(1,i)); \n", O, O);
          genPut(f, "  } \n");
        } else if (MFilRep::isMatrix(out(i))) {
          // Every matrix block declares its own d, e, n and real_data; one after the first
          // output keeps them in a block of its own, apart from an earlier block's.
          const bool own = i > 0;
          if (own) genPut(f, "  { \n");
          genPrint(f, "  // Return value (%s) setup \n", O);
          genPrint(f, "  int d = %s_ptr.GetDimensions(); \n", O);
          genPrint(f, "  int e = %s_ptr.NumberOfElements();\n", O);
          genPut(f, "  int n = e/d;\n");
          genPrint(f, "  %s.allocate(n, d);\n", O);
          genPut(f, "  double* real_data = (double*)calloc(e, sizeof(double));\n");
          genPrint(f, "  %s_ptr.GetData(real_data, e);\n", O);
          genPut(f, "  for (int r=0; r<n; r++) {\n     for (int c=0; c<d; c++) {\n");
          genPrint(f, "        %s.set(r,c,real_data[r*d+c]);\n", O);
          genPut(f, "     }\n  } \n  FREE(real_data); \n");
          if (own) genPut(f, "  } \n");
        }
      }
      genPut(f, "   } \n   catch (const mwException& e) {\n     std::cerr << e.what() << std::endl;\n   } \n"
                "   catch (...) {\n     std::cerr << \"Unexpected error thrown\" << std::endl; \n   } \n");
      if (nOut == 1) genPrint(f, "   return %s%s; \n", MFilRep::isStruct(out(0)) ? "*" : "", out(0)->name);
      genPut(f, "} \n\n");
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool genWrappedMember(BaseObj* member, FILE* f, int code) {
  if (auto* s = dynamic_cast<SFilRep*>(member)) genSimulink(s, f, code);
  else if (auto* g = dynamic_cast<GlStRep*>(member)) genGlStudio(g, f, code);
  else if (auto* m = dynamic_cast<MFilRep*>(member)) genMatlab(m, f, code);
  else return false;
  return true;
}

bool describeWrappedMember(BaseObj* member, std::ostream& report) {
  if (!dynamic_cast<SFilRep*>(member) && !dynamic_cast<GlStRep*>(member) && !dynamic_cast<MFilRep*>(member))
    return false;
  report << "Table <" << nameOf(member) << ">: ";
  if (member->description.text && *member->description.text) report << member->description.text;
  report << "\n";
  return true;
}

void genWrappedList(MemberList* list, FILE* f, int code, ModelRep* model) {
  if (!list) return;
  const bool simulink = list->kind == TT_Simulink;
  if (!simulink && list->kind != TT_GlStudio && list->kind != TT_Matlab) return;
  const std::string M = nameOf(model);
  auto listed = [](BaseObj* o) { return o && !o->isOff(); };
  if ((code == 96 && simulink) || (code == 97 && list->kind == TT_GlStudio)) {
    genPut(f, "\n\n//==================================\n");
    genPrint(f, "const ModelTableRow %s_Mdl::%s[] = {\n", M.c_str(), simulink ? "simulink_tbl" : "glstudio_tbl");
    for (int i = 0; i < list->count(); i++)
      if (BaseObj* o = list->get(i))
        if (listed(o)) genPrint(f, "\t{1, %d, \"%s\" },\n", o->id, nameOf(o).c_str());
    genPut(f, "\t{0, 0, \"\" }\n};\n\n");
    // The factory beside its table.
    genPrint(f, "//**********************************\nCv_Component* %s_Mdl::%s(int id)\n{\n", M.c_str(),
             simulink ? "createSimulink" : "createGlStudio");
    int cases = 0;
    for (int i = 0; i < list->count(); i++)
      if (BaseObj* o = list->get(i))
        if (listed(o)) {
          genPrint(f, "  if (id == %d) return new %s_%s(%d);\n", o->id, simulink ? "s" : "g", nameOf(o).c_str(), o->id);
          cases++;
        }
    if (!cases) genPut(f, "  (void) id;\n");
    genPut(f, "  return NULL;\n}\n\n");
    return;
  }
  if (code == 96 || code == 97) return;
  for (int i = 0; i < list->count(); i++) genWrappedMember(list->get(i), f, code);
}
