/*
 * Runs the conversion on the standard streams and returns its status after one second.
 */
#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/shape_to_geo/shape_to_geo.h"

int main(int argc, char** argv) {
  const int status = shapeToGeoMain(argc, argv, stdout, stderr);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // "Cleaning memory..." stays
  return status;
}
