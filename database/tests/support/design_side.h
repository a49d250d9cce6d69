// Writing as the design side from a test program that may also hold an engine's blocks.
#pragma once

#include <functional>

// Runs write as the design side writes a runtime export: the design flavour, ids counted in
// memory, and neither the engine's control block nor its update block in sight (a GUI with no
// engine running); each is put back afterwards. Answers what write answers.
int asDesignSide(const std::function<int()>& write);
