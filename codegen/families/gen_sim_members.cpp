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
#include "codegen/templates/models.h"
#include "codegen/templates/sim_members.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "models/glstudio.h"
#include "models/matlab_function.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"

namespace {

// Writes the classes that wrap Simulink models, GL Studio models and MATLAB functions, and the
// tables and factories that list the first two. A model's member list enters through
// genWrappedList, which either writes a table with its factory or sends each member through
// genWrappedMember to the generator of its kind. Each generator returns at once for a member that
// is off, and otherwise writes only the part that belongs to the requested section. User code is
// rewritten on the way, so that short markers such as "O:" reach the wrapped tool's data. The
// parts of one class are written in separate calls and match because the names are derived afresh
// in the same way each time.
std::string nameOf(Base* o) { return o && o->name ? o->name : ""; }

// Gives an empty name when the member's model is missing or is not a ModelRep.
std::string ownerName(BaseObj* member) {
  auto* m = dynamic_cast<ModelRep*>(member->model);
  return m ? nameOf(m) : "";
}

std::string className(BaseItem* item) { return item->genClassName(nullptr, item->name ? item->name : ""); }

// The year of the MATLAB release text: the four digits after the "R" of "R20", else 0.
int releaseYear(ModelList* ml) {
  if (!ml) return 0;
  // Example: "R2018b" is found at its "R", and the next four characters build up 2, 20, 201 and
  // 2018. The letter after the year is not looked at.
  const char* at = std::strstr(ml->release, "R20");
  if (!at) return 0;
  int year = 0;
  for (int i = 1; i <= 4; i++) {
    // The terminating zero is not a digit, so a text that ends early, such as "R20", stops here
    // before anything past its end is read.
    if (!std::isdigit(static_cast<unsigned char>(at[i]))) return 0;
    year = year * 10 + (at[i] - '0');
  }
  return year;
}

// Gives null when there is no owning model; releaseYear turns that into year 0.
ModelList* managerOf(BaseObj* member) {
  auto* m = dynamic_cast<ModelRep*>(member->model);
  return m ? m->manager() : nullptr;
}

// The class head shared by both wrapped kinds (engine dialect: the engine's virtual operations
// return int and are marked override), their accessors and the inline ones.
void classHead(FILE* f, const std::string& C) { genEmit(f, kWrappedClassHead, {{"cls", C}}); }

void classAccessors(FILE* f, const std::string& M) { genEmit(f, kWrappedAccessors, {{"model", M}}); }

void inlines(FILE* f, const std::string& C, const std::string& M) {
  genEmit(f, kMemberInlines, {{"model", M}, {"cls", C}, {"code", ""}});
}

void reactAndUserCode(FILE* f, const std::string& C) { genEmit(f, kWrappedReactAndUserCode, {{"cls", C}}); }

// ---- Simulink --------------------------------------------------------------------------------

// Shortcuts, then "I:", "O:" and "$$" in their forms (only those given in forms).
std::string simulinkRewrite(const char* text, const std::string& S, int year, const char* forms) {
  // Shortcuts are expanded first, so a marker that comes out of a shortcut is rewritten as well.
  std::string t = genExpand(text);
  // The release decides where the model structure keeps its data. Up to 2018, and also when the
  // year is unknown (0), it is reached through ModelData.
  const bool direct = year > 2018;
  // Example: for the model "pump", "I:speed" becomes "((ExternalInputs_pump *)
  // mdl->inputs)->speed" with release 2019, and goes through "mdl->ModelData.inputs" with release
  // 2018.
  const std::string in = direct ? "((ExternalInputs_" + S + " *) mdl->inputs)->"
                                : "((ExternalInputs_" + S + " *) mdl->ModelData.inputs)->";
  const std::string out = direct ? "((ExternalOutputs_" + S + " *) mdl->outputs)->"
                                 : "((ExternalOutputs_" + S + " *) mdl->ModelData.outputs)->";
  const std::string par = direct ? "((Parameters_" + S + " *) mdl->defaultParam)->"
                                 : "((Parameters_" + S + " *) mdl->ModelData.defaultParam)->";
  // A marker whose letter is not in forms stays in the text unchanged, so each caller decides what
  // its code can reach.
  if (std::strchr(forms, 'I')) t = genReplace(t.c_str(), "I:", in.c_str());
  if (std::strchr(forms, 'O')) t = genReplace(t.c_str(), "O:", out.c_str());
  if (std::strchr(forms, '$')) t = genReplace(t.c_str(), "$$", par.c_str());
  return t;
}

void genSimulink(SFilRep* s, FILE* f, GenSection section) {
  if (!s || s->isOff()) return;
  const std::string C = className(s);
  // The name of the Simulink model, used for the tool's own types and functions; C is the name of
  // the wrapping class. The two must not be exchanged.
  const std::string S = s->modelName;
  const std::string M = ownerName(s);
  const int year = releaseYear(managerOf(s));
  switch (section) {
    case GenSection::Includes:
      genEmit(f, kSimulinkInclude, {{"sim", S}});
      break;
    case GenSection::ClassDecl:
      // This limit is not the one in simulinkRewrite: releases 2015 to 2018 get these types and
      // still go through ModelData. An unknown year gets no types.
      if (year >= 2015) {
        genEmit(f, kSimulinkModelType, {{"sim", S}});
        // The input type is written only when the member has inputs; the outputs below follow the
        // same rule.
        if (s->inputs.count()) genEmit(f, kSimulinkInputsType, {{"sim", S}});
        if (s->outputs.count()) genEmit(f, kSimulinkOutputsType, {{"sim", S}});
      }
      // The head opens the class and kSimulinkClassEnd closes it, so the accessors must come
      // between them and the inline definitions after.
      classHead(f, C);
      classAccessors(f, M);
      genEmit(f, kSimulinkClassEnd, {{"sim", S}});
      inlines(f, C, M);
      break;
    case GenSection::Tables:
      genEmit(f, kMemberPly, {{"cls", C}});
      break;
    case GenSection::Bodies:
      // The initial code may use inputs and parameters; an "O:" in it is not rewritten.
      genEmit(f, kSimulinkInit, {{"cls", C}, {"code", simulinkRewrite(s->getInit(), S, year, "I$")}});
      reactAndUserCode(f, C);
      genEmit(f, kWrappedTicHead, {{"cls", C}});
      // The source text runs before the model's step and can set inputs. The text from
      // getVariables runs after it and can read outputs, so here it holds statements, not
      // declarations. Parameters can be reached from both.
      genEmit(f, kSimulinkStep,
              {{"before", simulinkRewrite(s->getSource(), S, year, "I$")},
               {"after", simulinkRewrite(s->getVariables(), S, year, "O$")}});
      genEmit(f, kWrappedTicEnd);
      break;
    case GenSection::ModelCodeGlobals:
      genEmit(f, kSimulinkExterns, {{"sim", S}});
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
    // Example with the design name "Dash": "O:rpm" becomes "Dash->rpm", while "FOO:x" stays as it
    // is because a letter stands before its last "O". At the end of the text compare sees fewer
    // than two characters and does not match.
    if (t.compare(i, 2, "O:") == 0) {
      // The start of the text counts as following a space, so a marker there is rewritten.
      const char before = i ? t[i - 1] : ' ';
      if (!std::isalnum(static_cast<unsigned char>(before)) && before != '"' && before != '\'') {
        out += A + "->";
        // Skips the colon; the loop's own step skips the "O".
        i++;
        continue;
      }
    }
    out += t[i];
  }
  // Shortcuts come last here, the reverse of simulinkRewrite: an "O:" that a shortcut brings in is
  // not rewritten.
  return genExpand(out.c_str());
}

void genGlStudio(GlStRep* g, FILE* f, GenSection section) {
  if (!g || g->isOff()) return;
  const std::string C = className(g);
  const std::string M = ownerName(g);
  const std::string A = g->designName;
  switch (section) {
    case GenSection::ClassDecl:
      classHead(f, C);
      // The user's declarations go inside the class, after its head, and are written without
      // marker or shortcut rewriting.
      genPut(f, g->getVariables());
      classAccessors(f, M);
      genEmit(f, kGlStudioClassEnd);
      inlines(f, C, M);
      break;
    case GenSection::ModelCodeGlobals:
      genEmit(f, kGlStudioInclude, {{"design", A}});
      break;
    case GenSection::Tables:
      genEmit(f, kMemberPly, {{"cls", C}});
      break;
    case GenSection::Bodies: {
      // User code precedes builder code in both the initial and the cleaning part. Each text is
      // rewritten by itself before joining, so the end of one cannot affect a marker at the start
      // of the next.
      genEmit(f, kGlStudioInit,
              {{"cls", C}, {"init", glStudioRewrite(g->userInit.text, A) + glStudioRewrite(g->builderInit.text, A)},
               {"clean", glStudioRewrite(g->userClean.text, A) + glStudioRewrite(g->builderClean.text, A)}});
      reactAndUserCode(f, C);
      genEmit(f, kWrappedTicHead, {{"cls", C}});
      // The builder's code reads the time from its own timer; this call is replaced by the
      // engine's clock. Only this exact spelling is found, so a variant with other spacing stays.
      const std::string frame = genReplace(g->builderRuntime.text, "frameTimer.ElapsedSecondsDouble()",
                                           "cv_rtc->getCurrentRealTime()");
      genEmit(f, kGlStudioTic,
              {{"user", glStudioRewrite(g->userRuntime.text, A)}, {"design", A},
               {"builder", glStudioRewrite(frame.c_str(), A)}});
      genEmit(f, kWrappedTicEnd);
      break;
    }
    default:
      break;
  }
}

// ---- MATLAB functions ------------------------------------------------------------------------

void genMatlab(MFilRep* m, FILE* f, GenSection section) {
  if (!m || m->isOff()) return;
  const std::string C = className(m);
  const std::string N = nameOf(m);
  const int nOut = m->results.count(), nIn = m->parameters.count();
  auto out = [&](int i) { return m->results.get(i); };
  auto in = [&](int i) { return m->parameters.get(i); };
  // The parameter list as it stands in both the declaration and the definition. It is built once
  // so that the two signatures agree; parameters a and b give "<type> a, <type> b", and no
  // parameters give an empty list.
  std::string P;
  for (int i = 0; i < nIn; i++)
    P += std::string(i ? ", " : "") + m->parameterType(i, 1) + " " + in(i)->name;
  switch (section) {
    case GenSection::MatlabMember:
      genEmit(f, kMatlabMember, {{"cls", C}, {"fn", N}});
      break;
    case GenSection::ClassDecl: {
      std::string results;
      if (nOut) {
        // Results are also members of the class. A structure is held by pointer, any other result
        // by value.
        results = kMatlabResultsHead;
        for (int i = 0; i < nOut; i++)
          results += genFill(kMatlabResult, {{"type", std::string(m->resultType(i, 0)) + (MFilRep::isStruct(out(i)) ? "*" : "")},
                                             {"name", out(i)->name}});
      }
      // Exactly one result is returned directly. With none or several the function returns void,
      // and several are read from the members.
      genEmit(f, kMatlabClass,
              {{"cls", C}, {"result", nOut == 1 ? m->resultType(0, 1) : "void"}, {"params", P}, {"results", results}});
      break;
    }
    // For a MATLAB function the bodies are written in this section; it has no case for Bodies.
    case GenSection::Tables: {
      std::string nulls, deletes;
      for (int i = 0; i < nOut; i++)
        if (MFilRep::isStruct(out(i))) {
          nulls += genFill(kMatlabNullResult, {{"name", out(i)->name}});
          deletes += genFill(kMatlabDeleteResult, {{"name", out(i)->name}});
        }
      genEmit(f, kMatlabBodies,
              {{"cls", C}, {"fn", N}, {"nulls", nulls}, {"deletes", deletes},
               {"result", nOut == 1 ? std::string(m->resultType(0, 1)) + " " : "void "}, {"params", P}});
      for (int i = 0; i < nIn; i++) {
        const char* I = in(i)->name;
        // Each kind of parameter is converted into the array that the call takes. A structure
        // matches no branch: it is passed as it is, by its plain name.
        if (MFilRep::isVector(in(i)) || MFilRep::isMatrix(in(i))) genEmit(f, kMatlabArrayInput, {{"in", I}});
        else if (MFilRep::isScalar(in(i))) genEmit(f, kMatlabScalarInput, {{"in", I}});
        else if (MFilRep::isString(in(i))) genEmit(f, kMatlabTextInput, {{"in", I}});
      }
      // The outputs must exist before the call, which takes them as arguments.
      genEmit(f, kMatlabOutputsHead);
      for (int i = 0; i < nOut; i++)
        genEmit(f, MFilRep::isStruct(out(i)) ? kMatlabStructOutput : kMatlabOutput, {{"out", out(i)->name}});
      // The results (a structure as it is, any other by its array), then the parameters.
      std::string args = nOut ? std::to_string(nOut) + ", " : "";
      // Example: one scalar result y, a scalar parameter a and a structure parameter s give "1,
      // y_ptr, a_ptr, s". A structure result y would appear as "*y". The comma after the last
      // result is written only if parameters follow.
      for (int i = 0; i < nOut; i++) {
        args += MFilRep::isStruct(out(i)) ? "*" + std::string(out(i)->name) : std::string(out(i)->name) + "_ptr";
        if (i + 1 < nOut || nIn) args += ", ";
      }
      for (int i = 0; i < nIn; i++) {
        if (i) args += ", ";
        args += MFilRep::isStruct(in(i)) ? std::string(in(i)->name) : std::string(in(i)->name) + "_ptr";
      }
      genEmit(f, kMatlabCall, {{"function", m->functionName}, {"args", args}});
      // After the call, each result is copied from its array into its member. A structure needs no
      // step, because the call wrote to it directly.
      for (int i = 0; i < nOut; i++) {
        const char* O = out(i)->name;
        if (MFilRep::isScalar(out(i))) {
          genEmit(f, kMatlabScalarResult, {{"out", O}});
        } else if (MFilRep::isString(out(i))) {
          genEmit(f, kMatlabTextResult, {{"out", O}});
        } else if (MFilRep::isVector(out(i))) {
          genEmit(f, kMatlabVectorResult, {{"out", O}});
        } else if (MFilRep::isMatrix(out(i))) {
          // The first result is written without a block of its own. A later matrix result gets
          // one, which gives names declared in its text their own scope.
          const bool own = i > 0;
          genEmit(f, kMatlabMatrixResult,
                  {{"open", own ? kMatlabBlockOpen : ""}, {"out", O}, {"close", own ? kMatlabBlockClose : ""}});
        }
      }
      // Returns the member that the steps above have filled, so it must come after them. A
      // structure is held by pointer and is dereferenced.
      const std::string ret =
          nOut == 1 ? genFill(kMatlabReturn, {{"value", std::string(MFilRep::isStruct(out(0)) ? "*" : "") + out(0)->name}})
                    : "";
      genEmit(f, kMatlabCallEnd, {{"ret", ret}});
      break;
    }
    default:
      break;
  }
}

}  // namespace

// True means that the member is one of the three kinds, not that anything was written: a member
// that is off, or a section without text for it, also gives true. A null member gives false.
bool genWrappedMember(BaseObj* member, FILE* f, GenSection section) {
  if (auto* s = dynamic_cast<SFilRep*>(member)) genSimulink(s, f, section);
  else if (auto* g = dynamic_cast<GlStRep*>(member)) genGlStudio(g, f, section);
  else if (auto* m = dynamic_cast<MFilRep*>(member)) genMatlab(m, f, section);
  else return false;
  return true;
}

// All three kinds are reported under the word "Table", whether they are on or off.
bool describeWrappedMember(BaseObj* member, std::ostream& report) {
  if (!dynamic_cast<SFilRep*>(member) && !dynamic_cast<GlStRep*>(member) && !dynamic_cast<MFilRep*>(member))
    return false;
  report << "Table <" << nameOf(member) << ">: ";
  if (member->description.text && *member->description.text) report << member->description.text;
  report << "\n";
  return true;
}

void genWrappedList(MemberList* list, FILE* f, GenSection section, ModelRep* model) {
  if (!list) return;
  const bool simulink = list->kind == TT_Simulink;
  // Lists of any other kind write nothing.
  if (!simulink && list->kind != TT_GlStudio && list->kind != TT_Matlab) return;
  const std::string M = nameOf(model);
  auto listed = [](BaseObj* o) { return o && !o->isOff(); };
  // Remembers that a table was asked for, so that a list of another kind stops below instead of
  // passing the section to its members.
  const bool table = section == GenSection::SimulinkTable || section == GenSection::GlStudioTable;
  if ((section == GenSection::SimulinkTable && simulink) ||
      (section == GenSection::GlStudioTable && list->kind == TT_GlStudio)) {
    // The names are qualified by the model: a model "Pump" gives "Pump_Mdl::simulink_tbl".
    genEmit(f, kModelTableHead,
            {{"type", "ModelTableRow"}, {"table", M + (simulink ? "_Mdl::simulink_tbl" : "_Mdl::glstudio_tbl")}});
    for (int i = 0; i < list->count(); i++)
      if (BaseObj* o = list->get(i))
        if (listed(o)) genEmit(f, kModelTableRow, {{"tab", "\t"}, {"id", o->id}, {"name", nameOf(o)}});
    genEmit(f, kModelTableEnd, {{"tab", "\t"}});
    // The factory beside its table.
    genEmit(f, kModelFactoryHead,
            {{"result", "Cv_Component"}, {"factory", M + (simulink ? "_Mdl::createSimulink" : "_Mdl::createGlStudio")}});
    int cases = 0;
    for (int i = 0; i < list->count(); i++)
      if (BaseObj* o = list->get(i))
        if (listed(o)) {
          // The prefix "s_" or "g_" and the member's name form the name of what the factory case
          // makes. The id both selects the case and is passed as its argument.
          genEmit(f, kModelFactoryCase,
                  {{"id", o->id}, {"made", std::string(simulink ? "s_" : "g_") + nameOf(o)}, {"args", o->id}});
          cases++;
        }
    // Without cases nothing in the factory uses its id, so a line for that is added.
    if (!cases) genEmit(f, kFactoryIdUnused);
    genEmit(f, kModelFactoryEnd);
    return;
  }
  if (table) return;
  // Off and null members need no test here: the generators skip the first, and genWrappedMember
  // returns false for the second.
  for (int i = 0; i < list->count(); i++) genWrappedMember(list->get(i), f, section);
}
