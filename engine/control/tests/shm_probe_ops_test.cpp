// The probe: control-block words by name, and the shm_probe tool on a block of this process.
#include "engine/control/shm_probe_ops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/shared_memory.h"
#include "platform/process.h"
#include "link/shared_word.h"
#include "engine/tests/support/engine_run.h"

// Checks the probe at two levels: direct calls that set and get words of a zeroed local block,
// then the shm_probe tool run as a child process on a block that this process has connected. The
// second test needs its EngineRun first, because the run sets the keys by which the tool and this
// process meet at the same block. Results come back as an exit status and a captured output file.
TEST(ShmProbeOps, WordsByNameAndAlias) {
  RtcSharedMem block{};
  char out[96];
  ASSERT_EQ(probeSetWord(&block, "sim_mode", "3"), 1);
  EXPECT_EQ(block.sim_mode, 3);
  ASSERT_EQ(probeSetWord(&block, "timejump", "0x10"), 1);
  EXPECT_EQ(block.time_jump, 16);
  ASSERT_EQ(probeSetWord(&block, "time_scale", "0.5"), 1);
  EXPECT_FLOAT_EQ(block.req_speed, 0.5f);
  ASSERT_EQ(probeGetWord(&block, "req_speed", out, sizeof out), 1);
  EXPECT_STREQ(out, "0.5");
  // The 120 characters do not fit, yet the call still returns 1: the text is cut to 79 and index
  // 79 keeps the terminator.
  ASSERT_EQ(probeSetWord(&block, "scenario", std::string(120, 's').c_str()), 1);
  EXPECT_EQ(block.scenario[79], '\0');
  // Bad names and values change nothing.
  EXPECT_EQ(probeSetWord(&block, "sim_mode", "3x"), 0);
  EXPECT_EQ(probeSetWord(&block, "sim_mode", "99999999999"), 0);
  EXPECT_EQ(probeSetWord(&block, "time", "fast"), 0);
  EXPECT_EQ(probeSetWord(&block, "nothing", "1"), 0);
  EXPECT_EQ(probeGetWord(&block, "nothing", out, sizeof out), 0);
  EXPECT_EQ(block.sim_mode, 3);
  // An unterminated scenario is read cut at its field.
  probeFillScenario(&block, 'A');
  ASSERT_EQ(probeGetWord(&block, "scenario", out, sizeof out), 1);
  EXPECT_EQ(std::string(out), std::string(79, 'A'));
}

TEST(ShmProbeOps, ToolReadsAndWritesALiveBlock) {
  EngineRun run;  // sets this process's keys
  const char* bin = std::getenv("CRV_BIN_DIR");
  const std::string tool = std::string(bin ? bin : ".") + "/shm_probe";
  const std::string out = run.folder() + "/probe.txt";
  auto probe = [&](std::vector<const char*> args) {
    args.insert(args.begin(), tool.c_str());
    args.push_back(nullptr);
    ProcSpawnOptions options;
    options.outputPath = out.c_str();
    int pid = 0, status = -1;
    if (!procSpawn(tool.c_str(), args.data(), &options, &pid)) return -1;
    // A child that does not exit in time is killed and reaped, and the -1 matches none of the
    // statuses expected below.
    if (procWait(pid, 10000, &status) != PROC_EXITED) {
      procKillAndReap(pid);
      return -1;
    }
    return status;
  };
  EXPECT_EQ(probe({"get", "sim_mode"}), 2);  // no block yet
  // Connected only after the first probe, which needs the block to be absent.
  RtcSharedMem* block = static_cast<RtcSharedMem*>(
      SharedMemMgr::connect(run.key(0), sizeof(RtcSharedMem)));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(probe({"set", "sim_mode", "7"}), 0);
  EXPECT_EQ(wordLoad(&block->sim_mode), 7);
  // 12.25 is exact in a float, so the printed text can be compared whole.
  floatStore(&block->current_time, 12.25f);
  EXPECT_EQ(probe({"get", "time"}), 0);
  EXPECT_EQ(readWholeFile(out), "12.25\n");
  EXPECT_EQ(probe({"set", "nothing", "1"}), 1);
  EXPECT_EQ(probe({"fill-scenario", "x"}), 0);
  EXPECT_EQ(block->scenario[79], 'x');
  EXPECT_EQ(probe({"words"}), 0);
  EXPECT_NE(readWholeFile(out).find("scenario " + std::string(79, 'x')), std::string::npos);
}
