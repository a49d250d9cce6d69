// `Export`: the model-library component that publishes an entity's motion and status into its
// record of the shared entity pool on a paced tic (the entity's track is kept by its definition,
// not here), and removes the entity when its record has gone unrefreshed for longer than a delay
// (auto-delete).
#pragma once

#include <cstdint>

#include "engine/models/model_member.h"
#include "link/entity_export.h"

class BasicDyn;
class PtfStatus;

class Export : public PlainMember<Cv_Component> {
 public:
  explicit Export(int id);
  // Id 0, auto-delete after 10 s, bound to the entity at once.
  Export();

  int init(int phase, MData* data) override;
  int tic() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;

  void setAutoDelete(int flag, int delAfter);
  int getUpdateAge();

  int32_t auto_del = 0;
  int32_t del_after = 0;
  BasicDyn* dyn = nullptr;
  PtfStatus* status = nullptr;
  EntityExport* record = nullptr;
  float exportAccumulator = 0.0f;

 private:
  void bind();
};
