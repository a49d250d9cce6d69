// The DDS topics and their manager: the participant, the topics' life and schedule, and the
// helpers through which user code writes and takes samples.
#include "engine/networks/dds/cv_dds.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "networks/dds/dds_list.h"
#include "networks/networks.h"

// ---- the topic -----------------------------------------------------------------------------------

template class Cv_NetItem<Topic>;

// Object kind 29 routes the trace to the design's DDS topic list (16 would find a PDU).
Cv_DdsTopic::Cv_DdsTopic(int newId) : Cv_NetItem<Topic>(newId, TT_Topic, {1037, 29, 8}) {}

// Only the reader and writer are deleted here; the topic entity stays until the participant takes
// its children with it.
Cv_DdsTopic::~Cv_DdsTopic() {
  // The participant may be gone already (it deletes its children): nothing to undo then.
  if (ddsMgr && reader > 0) dds_delete(reader);
  if (ddsMgr && writer > 0) dds_delete(writer);
}

int Cv_DdsTopic::react(Event* newEvent) {
  (void)newEvent;
  return 0;
}

// Only the two counters are saved, in the order restoreFields() reads them. The DDS handles are
// not part of the record.
int Cv_DdsTopic::snapshotFields(SnapshotStream* stream) {
  return stream->putInt32(written) && stream->putInt32(taken);
}

int Cv_DdsTopic::restoreFields(SnapshotStream* stream) {
  return stream->getInt32(&written) && stream->getInt32(&taken);
}

void Cv_DdsTopic::report(const char* what, dds_return_t code) {
  char line[300];
  std::snprintf(line, sizeof line, "DDS topic %s: %s failed (%s)\n", getName(), what, dds_strretcode(code));
  logText(line);
}

// One object has one DDS topic: once it exists, a further call returns it and ignores the
// descriptor and name passed. A writer and a reader of the same object therefore share it.
dds_entity_t Cv_DdsTopic::makeTopic(const dds_topic_descriptor_t* descriptor, const char* name) {
  if (topic > 0) return topic;
  if (!ddsMgr || !descriptor) {
    report("making the topic (no manager or type)", DDS_RETCODE_BAD_PARAMETER);
    return DDS_RETCODE_BAD_PARAMETER;
  }
  const dds_entity_t pp = ddsMgr->participant();
  // Not reported here, because participant() has already logged its failure.
  if (pp < 0) return pp;
  std::string topicName = name ? name : "";
  // The name given by the caller wins, then the definition's identifier, then the object's own
  // name.
  if (topicName.empty() && def) topicName = !def->identifier.empty() ? def->identifier : getName();
  const dds_entity_t t = dds_create_topic(pp, descriptor, topicName.c_str(), nullptr, nullptr);
  if (t < 0) {
    report("dds_create_topic", t);
    return t;
  }
  // The handle is kept only on success, so a failed creation is tried again at the next call.
  topic = t;
  return t;
}

namespace {

// Writer and reader use the same settings, as a reliable reader does not match a best-effort
// writer. A write may block for up to a second, and 16 samples are kept per instance: of 20 unread
// ones with the same key, the oldest 4 are lost. The caller must delete the result.
dds_qos_t* exchangeQos() {
  dds_qos_t* qos = dds_create_qos();
  dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(1));
  dds_qset_history(qos, DDS_HISTORY_KEEP_LAST, 16);
  return qos;
}

}  // namespace

dds_entity_t Cv_DdsTopic::createWriter(const dds_topic_descriptor_t* descriptor, const char* name) {
  if (writer > 0) return writer;
  const dds_entity_t t = makeTopic(descriptor, name);
  if (t < 0) return t;
  dds_qos_t* qos = exchangeQos();
  const dds_entity_t w = dds_create_writer(ddsMgr->participant(), t, qos, nullptr);
  // The settings are freed before the result is tested, so the failure path does not leak them.
  dds_delete_qos(qos);
  if (w < 0) {
    report("dds_create_writer", w);
    return w;
  }
  return writer = w;
}

dds_entity_t Cv_DdsTopic::createReader(const dds_topic_descriptor_t* descriptor, const char* name) {
  if (reader > 0) return reader;
  const dds_entity_t t = makeTopic(descriptor, name);
  if (t < 0) return t;
  dds_qos_t* qos = exchangeQos();
  const dds_entity_t r = dds_create_reader(ddsMgr->participant(), t, qos, nullptr);
  dds_delete_qos(qos);
  if (r < 0) {
    report("dds_create_reader", r);
    return r;
  }
  return reader = r;
}

// Returns 1 only when DDS accepted the sample, and only then counts it. A null sample is refused
// with the same message as a missing writer.
int Cv_DdsTopic::write(const void* sample) {
  if (writer <= 0 || !sample) {
    report("dds_write (no writer)", DDS_RETCODE_PRECONDITION_NOT_MET);
    return 0;
  }
  const dds_return_t rc = dds_write(writer, sample);
  if (rc != DDS_RETCODE_OK) {
    report("dds_write", rc);
    return 0;
  }
  written++;
  return 1;
}

int Cv_DdsTopic::takeEach(const std::function<void(const void* sample)>& fn, int max) {
  if (reader <= 0 || max <= 0) return 0;
  // The arrays below hold 256 entries, so a larger request is cut; what remains is left for the
  // next call.
  if (max > 256) max = 256;
  // Null pointers ask DDS to lend its own buffers. The samples are valid only until
  // dds_return_loan(), so fn must copy what it wants to keep.
  void* samples[256] = {nullptr};
  dds_sample_info_t infos[256];
  const dds_return_t n = dds_take(reader, samples, infos, static_cast<size_t>(max), static_cast<uint32_t>(max));
  if (n < 0) {
    report("dds_take", n);
    return 0;
  }
  int handed = 0;
  for (int i = 0; i < n; i++) {
    // Entries without valid data only tell of a change of state, such as a disposed instance. Of 5
    // entries with 2 of these, 3 are handed over and counted, but all 5 go back with the loan.
    if (!infos[i].valid_data) continue;
    if (fn) fn(samples[i]);
    handed++;
  }
  if (n > 0) dds_return_loan(reader, samples, n);
  taken += handed;
  return handed;
}

// ---- the manager ---------------------------------------------------------------------------------

Cv_DdsMgr::Cv_DdsMgr() = default;

// The wait lists are emptied before the topics they point to are deleted. The participant goes
// last, so that the topics can still delete their readers and writers.
Cv_DdsMgr::~Cv_DdsMgr() {
  cycleWait.clear();
  eventWait.clear();
  activation.clear();
  items.clean(MDELETE);
  if (participant_ > 0) dds_delete(participant_);
  participant_ = 0;
}

// The participant is made at first use. A failure is remembered in failed_, so later calls return
// the same code without another attempt or log line.
dds_entity_t Cv_DdsMgr::participant() {
  if (participant_ > 0) return participant_;
  if (failed_) return failed_;
  const dds_entity_t pp = dds_create_participant(DDS_DOMAIN_DEFAULT, nullptr, nullptr);
  if (pp < 0) {
    char line[200];
    std::snprintf(line, sizeof line, "DDS: cannot make the engine's participant (%s)\n", dds_strretcode(pp));
    logText(line);
    failed_ = pp;
    return pp;
  }
  return participant_ = pp;
}

int Cv_DdsMgr::build(Cv_Network* net, Networks* definitions) {
  const GeneratedEngine& gen = cvGenerated();
  const DdsTopicTbl* table = gen.getDdsTopicTbl ? gen.getDdsTopicTbl() : nullptr;
  for (int i = 0; table && gen.createDdsTopic && table[i].valid; i++) {
    Cv_DdsTopic* t = gen.createDdsTopic(table[i].id);
    if (!t) continue;
    t->id = table[i].id;
    // A row without a matching definition still gives a topic; it then runs with period 1 and mode
    // 0.
    Topic* d = definitions ? static_cast<Topic*>(definitions->findByName(TT_Topic, table[i].name)) : nullptr;
    t->takeDefinition(d, net);
    t->ddsMgr = this;
    t->setManager(this);
    if (d) {
      const int ticks = static_cast<int>(d->rate.period);
      // A period of 5 is kept as 5, while 0 or less becomes 1.
      t->rate.reset(ticks > 0 ? ticks : 1, d->rate.mode, 1);
    } else {
      t->rate.reset(1, 0, 1);
    }
    if (!items.hasElem(t)) items.addElem(t);
  }
  return items.nbElem();
}

void Cv_DdsMgr::step(Cv_Network* net) {
  // Activation comes first, so a topic started in this step can also run its first tic in it if it
  // is due.
  startActivatedOnCycle(activation, cycleWait);
  runDueCycle<Cv_DdsTopic>(cycleWait, net);
}

void Cv_DdsMgr::eventPass(Event* event) {
  if (!event) return;
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_DdsTopic* t = static_cast<Cv_DdsTopic*>(items[i]);
    if (t->disabled) continue;
    // The event is set before react(), so the topic's code can also read it as its current event.
    t->setEvent(event);
    t->react(event);
  }
}

// Returns the first topic with that id, or null when there is none.
Cv_DdsTopic* Cv_DdsMgr::findById(int topicId) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items[i]->id == topicId) return static_cast<Cv_DdsTopic*>(items[i]);
  return nullptr;
}
