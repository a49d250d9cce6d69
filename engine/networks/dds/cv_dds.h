// The DDS topics of a running engine, on Cyclone DDS. This library is linked only by engines
// whose database has DDS topics.
//
// `Cv_DdsMgr` holds the engine's one DDS participant (`participant()`, made at the first call
// and deleted with the manager) and the topics of the generated topic table, made by the
// generated factory; the runtime network runs its activation and cycle passes in each step.
// `Cv_DdsTopic` (type 146) is one topic, scheduled like a DIS PDU: activated with the network,
// initialised by the activation pass and then run at its rate by the cycle pass. Its user code
// makes the DDS entities with the Cyclone C API through the helpers below (`dds_create_topic`,
// `dds_create_writer`, `dds_create_reader`) and exchanges samples (`dds_write`, `dds_take`)
// of the types the generator wrote as IDL and idlc compiled.
#pragma once

#include <dds/dds.h>

#include <cstdint>
#include <functional>

#include "engine/kernel/cv_base.h"
#include "engine/networks/cv_net_object.h"
#include "engine/networks/cv_network.h"

class Topic;
class Cv_DdsMgr;

extern template class Cv_NetItem<Topic>;

class Cv_DdsTopic : public Cv_NetItem<Topic> {
 public:
  explicit Cv_DdsTopic(int id = 0);
  ~Cv_DdsTopic() override;

  // A network event the topic takes (the event is its current one); 0.
  virtual int react(Event* event);
  // The generated class keeps its own typed pointer; the manager sets `ddsMgr` itself.
  virtual void setManager(Cv_DdsMgr* manager) { (void)manager; }
  // An entity left the scenario (nothing here).
  void remove(Cv_Entity* leaving) override { (void)leaving; }

  // ---- used by user code ----
  // The DDS topic of that type descriptor (idlc's "<type>_desc") and name (the definition's
  // identifier, else its name, when null) on the manager's participant, with a writer or a
  // reader (reliable, keeping the last 16 samples). The entity, or a negative DDS return code
  // with a log line naming the topic.
  dds_entity_t createWriter(const dds_topic_descriptor_t* descriptor, const char* name = nullptr);
  dds_entity_t createReader(const dds_topic_descriptor_t* descriptor, const char* name = nullptr);
  // Writes one sample through the writer: 1 written, 0 (with a log line) not.
  int write(const void* sample);
  // Takes the samples waiting at the reader (at most max) and hands each one holding data to
  // fn; the number handed.
  int takeEach(const std::function<void(const void* sample)>& fn, int max = 16);

  Cv_DdsMgr* ddsMgr = nullptr;
  dds_entity_t topic = 0, writer = 0, reader = 0;
  int32_t written = 0;
  int32_t taken = 0;

 protected:
  // The counts of samples written and taken follow the rate.
  int snapshotFields(SnapshotStream* stream) override;
  int restoreFields(SnapshotStream* stream) override;

 private:
  dds_entity_t makeTopic(const dds_topic_descriptor_t* descriptor, const char* name);
  void report(const char* what, dds_return_t code);
};

class Cv_DdsMgr : public Cv_TopicMgrBase {
 public:
  Cv_DdsMgr();
  // The topics first, then the participant with every DDS entity made on it.
  ~Cv_DdsMgr() override;

  // The engine's participant in the default domain, made at the first call; a negative DDS
  // return code (with one log line) when it cannot be made.
  dds_entity_t participant();

  int build(Cv_Network* net, Networks* definitions) override;
  void step(Cv_Network* net) override;
  void eventPass(Event* event) override;
  Cv_DdsTopic* findById(int id);

 private:
  dds_entity_t participant_ = 0;
  int failed_ = 0;
};
