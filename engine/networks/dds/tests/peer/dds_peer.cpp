// The DDS tests' own participant, run as a child process: it reads the Dds::Track samples of
// the topic named by its first argument and prints each as one line
// ("got id=%d x=%.3f count=%d name=%s path=a,b,c"), and writes its own sample (id 99, x -2.25,
// count 7, name "peer", path 5,6) on the topic of its second argument every 100 ms, until it
// has read a sample and written 20 after its writer matched a reader, or until the seconds of
// its third argument have passed (exit status 3). The domain comes from CYCLONEDDS_URI.
#include <dds/dds.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exchange.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: dds_peer <read topic> <write topic> <seconds>\n");
    return 2;
  }
  const dds_entity_t pp = dds_create_participant(DDS_DOMAIN_DEFAULT, nullptr, nullptr);
  if (pp < 0) {
    std::fprintf(stderr, "dds_peer: no participant (%s)\n", dds_strretcode(pp));
    return 1;
  }
  dds_qos_t* qos = dds_create_qos();
  dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(1));
  dds_qset_history(qos, DDS_HISTORY_KEEP_LAST, 16);
  const dds_entity_t readTopic = dds_create_topic(pp, &Dds_Track_desc, argv[1], nullptr, nullptr);
  const dds_entity_t writeTopic = dds_create_topic(pp, &Dds_Track_desc, argv[2], nullptr, nullptr);
  const dds_entity_t reader = readTopic < 0 ? readTopic : dds_create_reader(pp, readTopic, qos, nullptr);
  const dds_entity_t writer = writeTopic < 0 ? writeTopic : dds_create_writer(pp, writeTopic, qos, nullptr);
  dds_delete_qos(qos);
  if (reader < 0 || writer < 0) {
    std::fprintf(stderr, "dds_peer: no reader or writer (%s)\n", dds_strretcode(reader < 0 ? reader : writer));
    dds_delete(pp);
    return 1;
  }
  int32_t path[2] = {5, 6};
  Dds_Track mine{};
  mine.id = 99;
  mine.x = -2.25;
  mine.count = 7;
  mine.name = const_cast<char*>("peer");
  mine.path._length = mine.path._maximum = 2;
  mine.path._buffer = path;
  mine.path._release = false;

  const int limit = std::atoi(argv[3]) * 10;
  int read = 0, writtenMatched = 0;
  for (int step = 0; step < limit; step++) {
    void* samples[8] = {nullptr};
    dds_sample_info_t infos[8];
    const dds_return_t n = dds_take(reader, samples, infos, 8, 8);
    for (int i = 0; i < n; i++) {
      if (!infos[i].valid_data) continue;
      const Dds_Track* s = static_cast<const Dds_Track*>(samples[i]);
      std::printf("got id=%d x=%.3f count=%d name=%s path=", s->id, s->x, s->count, s->name ? s->name : "(null)");
      for (uint32_t k = 0; k < s->path._length; k++) std::printf("%s%d", k ? "," : "", s->path._buffer[k]);
      std::printf("\n");
      std::fflush(stdout);
      read++;
    }
    if (n > 0) dds_return_loan(reader, samples, n);
    dds_publication_matched_status_t matched;
    if (dds_get_publication_matched_status(writer, &matched) == DDS_RETCODE_OK && matched.current_count > 0) {
      if (dds_write(writer, &mine) == DDS_RETCODE_OK) writtenMatched++;
    }
    if (read > 0 && writtenMatched >= 20) {
      dds_delete(pp);
      return 0;
    }
    dds_sleepfor(DDS_MSECS(100));
  }
  std::fprintf(stderr, "dds_peer: time out (read %d, written %d)\n", read, writtenMatched);
  dds_delete(pp);
  return 3;
}
