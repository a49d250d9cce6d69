// The text of the members that wrap code of outside tools (families/gen_sim_members.cpp):
// Simulink models, GL Studio models and MATLAB functions (cls: the member's class, model: the
// model that holds it). The tables, factories, ply() and inline accessors are the model
// family's (templates/models.h).
#pragma once

// ---- Shared by Simulink and GL Studio -----------------------------------------------------------

constexpr const char kWrappedClassHead[] = R"(//=================================
class @cls@ : public Cv_Component
{ 
  public: 
    @cls@() : Cv_Component(0) { init(INIT, NULL); }
    @cls@(int id) : Cv_Component(id) {}
    ~@cls@() { if (!cleaned) init(CLEAN, NULL); }

    void setUserCode() override;
    int init(int, MData*) override;
    int  react(int, MData*) override;
    int  tic() override;

)";

constexpr const char kWrappedAccessors[] = R"(  public: 
    @model@_Mdl*    model();
    Scenario*  scen();
    Entity*    ent();
    Player*    ply();

)";

constexpr const char kWrappedReactAndUserCode[] = R"(// ************************************************* 
int @cls@::react(int _event, MData* _mdata)
{
   (void) _event; (void) _mdata;
   return 0;
}

//**********************************
void @cls@::setUserCode()
{
}

)";

constexpr const char kWrappedTicHead[] = R"(// ************************************************* 
int @cls@::tic()
{
)";

constexpr const char kWrappedTicEnd[] = R"(
  return AGAIN;
}

)";

// ---- Simulink (sim: the Simulink model's name) ----------------------------------------------------

constexpr const char kSimulinkInclude[] = R"(#include <@sim@.h> 
)";

// The type names of the releases from 2015 on.
constexpr const char kSimulinkModelType[] = R"(typedef rtModel_@sim@_T rtModel_@sim@; 
)";

constexpr const char kSimulinkInputsType[] = R"(typedef ExtU_@sim@_T ExternalInputs_@sim@; 
)";

constexpr const char kSimulinkOutputsType[] = R"(typedef ExtY_@sim@_T ExternalOutputs_@sim@; 

)";

constexpr const char kSimulinkClassEnd[] = R"(  private: 
    rtModel_@sim@* mdl;
}; 

)";

// init (code: the init part), then react and setUserCode, then tic (before: the source part,
// after: the variables part, around the model's step).
constexpr const char kSimulinkInit[] = R"(// ************************************************* 
int @cls@::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   if (_phase == INIT) {
      mdl = rt_createModel();
      rt_initializeModel(mdl);
   } 
   if (_phase == CLEAN) {
      if (mdl) rt_exitModel(mdl);
      mdl = NULL;
   }

@code@   return 0;
}

)";

constexpr const char kSimulinkStep[] = R"(@before@   rt_OneStep(mdl); 
@after@)";

constexpr const char kSimulinkExterns[] = R"(extern rtModel_@sim@* rt_createModel(void); 
extern int_T rt_exitModel(rtModel_@sim@*); 
extern int_T rt_initializeModel(rtModel_@sim@*);
extern void rt_OneStep(rtModel_@sim@*);

)";

// ---- GL Studio (design: the design's name) ----------------------------------------------------

constexpr const char kGlStudioClassEnd[] = R"(  private: 
}; 

)";

constexpr const char kGlStudioInclude[] = R"(#include "@design@App.h"

)";

// init: the user's and the builder's init (init) and clean (clean) code.
constexpr const char kGlStudioInit[] = R"(using namespace disti; 

// ************************************************* 
int @cls@::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata;
   if (_phase == INIT) {
@init@   } 
   if (_phase == CLEAN) {
@clean@   }

   return 0;
}

)";

// tic: the user's runtime code (user), the frame interval, the builder's runtime code
// (builder), the animation.
constexpr const char kGlStudioTic[] = R"(@user@int _ti = 1.f/cv_rtc->getCurrentClockFreq()*166666; 
@design@->FrameInterval(_ti); 
@builder@  @design@->FrameAnimate();
)";

// ---- MATLAB functions (fn: the function's name) ---------------------------------------------------

constexpr const char kMatlabMember[] = R"(    @cls@ @fn@;
)";

// The class: the call operator (result: its type, "void" unless one result; params: its
// parameters), then the results (kMatlabResults) when there are some.
constexpr const char kMatlabClass[] = R"(//=================================
class @cls@
{ 
  public: 
    @cls@(); 
    ~@cls@(); 
    @result@ operator()(@params@);
@results@}; 

)";

constexpr const char kMatlabResultsHead[] = R"(
  public: 
)";

// A result member (type: its type, "*" after it for a structure).
constexpr const char kMatlabResult[] = R"(    @type@ @name@; 
)";

// The constructor (nulls: a kMatlabNullResult per structure result), the destructor (deletes:
// a kMatlabDeleteResult per structure result) and the call operator's head (result: "<type> "
// before the class name, "void " unless one result).
constexpr const char kMatlabBodies[] = R"(//**********************************
@cls@::@cls@()
{
  puts("Matlab m.@fn@() function registered"); 
@nulls@}

//**********************************
@cls@::~@cls@()
{
@deletes@}

//**********************************
@result@@cls@::operator()(@params@)
{ 
  try { 
  // Create input data 
)";

constexpr const char kMatlabNullResult[] = R"(  @name@ = NULL;
)";

constexpr const char kMatlabDeleteResult[] = R"(  if (@name@) delete @name@;
)";

// The input data of a vector or matrix, a scalar, a text parameter (in: the parameter).
constexpr const char kMatlabArrayInput[] = R"(  double* @in@_data; 
  mwArray @in@_ptr(1, @in@.size(), mxDOUBLE_CLASS, mxREAL);
  @in@_data = (double*) calloc(@in@.size(), sizeof(double)); 
  for (int i=0; i<@in@.size(); i++) @in@_data[i] = @in@[i]; 
  @in@_ptr.SetData(@in@_data, @in@.size());  
)";

constexpr const char kMatlabScalarInput[] = R"(  double @in@_data[] = {@in@}; 
  mwArray @in@_ptr(1, 1, mxDOUBLE_CLASS, mxREAL);
  @in@_ptr.SetData(@in@_data, 1);
)";

constexpr const char kMatlabTextInput[] = R"(  mwArray @in@_ptr(@in@); 
)";

constexpr const char kMatlabOutputsHead[] = R"(
     // Create output data 
)";

// The output data of a structure result, of any other (out: the result).
constexpr const char kMatlabStructOutput[] = R"(   if (@out@) delete @out@;
   @out@ = new mwArray;
)";

constexpr const char kMatlabOutput[] = R"(  mwArray @out@_ptr;
)";

// The call of the implementation (function: its name; args: the result count when there are
// results, the results, the parameters).
constexpr const char kMatlabCall[] = R"(
   // Call the implementation function 
  @function@(@args@);

  // The return value is an mxArray. Use mxGetPr() to get a pointer to data it contains. 
)";

// The results taken back (out: the result).
constexpr const char kMatlabScalarResult[] = R"(  @out@ = @out@_ptr.Get(1,1); 
)";

constexpr const char kMatlabTextResult[] = R"(  @out@ = (char*) malloc(sizeof(char)*(@out@_ptr.NumberOfElements()+1)); 
  for (int i=1; i<=@out@_ptr.NumberOfElements(); i++) { 
     @out@[i-1] = @out@_ptr.Get(1,i); 
  } 
  @out@[@out@_ptr.NumberOfElements()] = '\0'; 
)";

constexpr const char kMatlabVectorResult[] = R"(  @out@.clear(); 
  for (int i=1; i<=@out@_ptr.NumberOfElements(); i++) { 
     @out@.push_back(@out@_ptr.Get(1,i)); 
  } 
)";

// Every matrix block declares its own d, e, n and real_data; one after the first output keeps
// them in a block of its own (open, close), apart from an earlier block's.
constexpr const char kMatlabMatrixResult[] = R"(@open@  // Return value (@out@) setup 
  int d = @out@_ptr.GetDimensions(); 
  int e = @out@_ptr.NumberOfElements();
  int n = e/d;
  @out@.allocate(n, d);
  double* real_data = (double*)calloc(e, sizeof(double));
  @out@_ptr.GetData(real_data, e);
  for (int r=0; r<n; r++) {
     for (int c=0; c<d; c++) {
        @out@.set(r,c,real_data[r*d+c]);
     }
  } 
  FREE(real_data); 
@close@)";

constexpr const char kMatlabBlockOpen[] = R"(  { 
)";

constexpr const char kMatlabBlockClose[] = R"(  } 
)";

// The end of the call operator (ret: the return of a single result, or "").
constexpr const char kMatlabCallEnd[] = R"(   } 
   catch (const mwException& e) {
     std::cerr << e.what() << std::endl;
   } 
   catch (...) {
     std::cerr << "Unexpected error thrown" << std::endl; 
   } 
@ret@} 

)";

constexpr const char kMatlabReturn[] = R"(   return @value@; 
)";
