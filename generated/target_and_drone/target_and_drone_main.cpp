// Engine program of the database target_and_drone.
#include "target_and_drone_hdr.h"

int main(int argc, char** argv, char** envp) {
  (void)argc;
  (void)argv;
  (void)envp;
  return cvEngineMain(target_and_drone_engine());
}
