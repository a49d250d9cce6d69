// A companion library without a draw function.
extern "C" __attribute__((visibility("default"))) int notDraw() { return 0; }
