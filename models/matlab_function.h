// MFilRep: a MATLAB function (type 46, tag "Mlb"), one function in the MATLAB language made
// callable from the generated engine. The function comes from an M-file or stands in the
// object's source part; its name, results and parameters are found in the text, and the
// variables part declares the kind of each (scalar, vector, matrix, struct or string), which
// gives the type the generated call uses. A data model without rate or runtime code.
// Record (MFilRep::write): the data-model record; "%d\n" optionWord (version > 180); mFile
// (> 180) and the function name (> 182, read and dropped) token lines. A ".mtl" file is the
// header "46\t610" and the record.
#pragma once

#include <cstdint>
#include <string>

#include "core/array.h"
#include "models/data_model.h"

// A result or parameter: its name and its kind (lower case).
struct MatParam {
  char name[80] = "";
  char kind[80] = "";
};

class MFilRep : public DModRep {
 public:
  static constexpr int kBoxWidth = 90, kBoxHeight = 30;

  MFilRep(int x, int y, const char* name);
  explicit MFilRep(MFilRep* source);   // a copy of source (copyTo)
  ~MFilRep() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed (object unchanged).
  int read(FILE* f, int version) override;
  Base* duplicate() override;
  int relink() override;
  const char* check() override;
  void fitSize() override;
  int importFile(const char* path) override;
  int exportFile(const char* path) override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  using DModRep::copyTo;
  // The data model, optionWord, mFile and functionName; id -1; the lists are not copied.
  void copyTo(MFilRep* target);
  void setMFile(const char* path);
  // The M-file's whole text when mFile is set (empty when it does not open), else the
  // source part. A temporary string.
  const char* functionText();
  // functionText without its "%" comments (line feeds kept), trimmed. A temporary string.
  const char* preparedText();
  // functionName, then results and parameters from the variables part (filled from
  // typeTemplate when it declares nothing, or with regenerate set).
  void parseFunction(int regenerate);
  // The default variables text with one "scalar" declaration per result and parameter of
  // the function found in the text. A temporary string.
  const char* typeTemplate();
  const char* resultType(int i, int byReference);
  const char* parameterType(int i, int byReference);
  const char* resultName(int i);
  const char* parameterName(int i);
  static int isMatrix(const MatParam* p);
  static int isVector(const MatParam* p);
  static int isScalar(const MatParam* p);
  static int isStruct(const MatParam* p);
  static int isString(const MatParam* p);

  // Fields, in order.
  char mFile[256] = "";
  int32_t optionWord = 0;
  DArray<MatParam> results{"MFilRep::results"};
  DArray<MatParam> parameters{"MFilRep::parameters"};
  char functionName[80] = "";

 private:
  static const char* kindType(const MatParam* p, bool result, int byReference);
};
