#include "networks/tests/support/network_record_texts.h"

// ---- networks ----

// The networks record of a database without network objects, as the six managers write it:
// LAN, HLA (object model settings, federation settings and sections, OMT document, folders),
// DIS, STANAG 4586 (link settings, definitions), CIGI (settings, definitions), DDS. entryId
// and counter are the two numbers drawn at construction (0 to 50).
const std::string kLanEmpty =
    "0\n"
    "0\n***\n1\t86\t10\ndeclare\n"
    "1\t0\n"
    "0\t0\t0\n"
    "0\n";
std::string hlaEmpty(int entryId) {
  return "0\n"
         "0\t0\t1\t0.100000\n"
         "***\n***\nlocalhost\nCorvane\n"
         "8989\t0\t0\t0\n"
         "0.001000\t0.010000\n"
         "***\n"
         "***\n***\n***\n***\n***\n"
         "***\n***\n"
         "0\t2.000000\t1\t30\n" +
         std::to_string(entryId) + "\t0\t0\n"
         "0\n***\n1\t85\t10\ndefine\n"
         "0\n***\n1\t85\t11\nconnect\n"
         "0\n***\n1\t85\t12\nruntime\n"
         "0\n***\n1\t85\t13\nregions\n"
         "0\n***\n1\t85\t14\npublish/subscribe\n"
         "0\n***\n1\t85\t15\nsynchro\n"
         "1\t1\t1\t1\t1\n"
         "0\t1\t1\t0\n"
         "***\n"
         "0\n***\n1\t85\t16\ndisconnect\n"
         "1\t0\t0\t1\t1\n"
         "0\n"
         "***\n0\n0\n"
         "***\nFOM\n1.0\n***\n***\n***\n***\n***\n***\n***\n***\n***\nHLA\n***\n"
         "0\n0\n";
}
const std::string kDisEmpty = "0\n0\n***\n1\t87\t1\ndeclare\n1\n0\n";
std::string stnEmpty(int counter) {
  return "0\n"
         "0\t1.000000\t0\t30\n"
         "0\t0\t45125\n"
         "238.255.60.20\n"
         "***\n"
         "***\n***\n***\n***\n***\n***\n***\n***\n" +
         std::to_string(counter) + "\t0\t0\n"
         "0\n"
         "0\n0\n0\n"
         "0\n0\n";
}
const std::string kCigiEmpty =
    "0\n"
    "0\n***\n1\t101\t2\nvariables\n"
    "0\n***\n1\t101\t3\ninit\n"
    "0\n***\n1\t101\t4\nruntime\n"
    "0\n"
    "8004\t8005\t0\t33\n"
    "0\t1\t0\t0\t1\t2\t1\t0\n"
    "224.0.0.1\n"
    "0\n***\n1\t101\t5\ncontrol\n"
    "0\n***\n1\t101\t1\ninclude\n"
    "***\n***\n***\n0\t0\t0\t0\n"
    "***\n"
    "0\t1\n"
    "0\n"
    "0\n0\n0\n0\n"
    "0\n0\n";
const std::string kDdsEmpty =
    "0\n"
    "0\n***\n1\t145\t1\nruntime\n"
    "0\t1\n"
    "0\n"
    "0\n0\n0\n0\n"
    "0\n0\n";

std::string networksEmpty(int entryId, int counter) {
  return kLanEmpty + hlaEmpty(entryId) + kDisEmpty + stnEmpty(counter) + kCigiEmpty + kDdsEmpty;
}
