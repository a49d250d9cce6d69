// What generated user-data accessors report with: the size of a reported value, and the
// report code that opens a nested interface (the GUI's code 83).
#pragma once

constexpr int NAME_SIZE = 80;
constexpr int TT_NestedIfc = 83;
