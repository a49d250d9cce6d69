#include "standin_texts.h"

// ---- HMI ----

// The default code texts as stored: counted blocks whose line ends are the byte 0xBC.
const std::string kWinSelector =
    "97\n// Put here the window panel selector\xBC\xBC"
    "   cv_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none\xBC";
const std::string kHudSelector =
    "95\n// Put here the HUD panel selector\xBC\xBC"
    "   cv_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none\xBC";
const std::string kPanelDefinitions =
    "74\n// Describe here all panel variables\xBC// They will be accessible using P:\xBC\xBC";
const std::string kPanelCallback =
    "230\n// Callback part\xBC\xBCswitch (phase) \xBC{\xBC  case INIT: { // once\xBC  } break;\xBC\xBC"
    "  case RESET: { // start\xBC  } break;\xBC\xBC  case ON_OPEN: { // on show\xBC  } break;\xBC\xBC"
    "  case ON_CLOSE: { // on hidden\xBC  } break;\xBC\xBC  case CLEAN: { // stop\xBC  } break;\xBC}\xBC";

// A panel without title, sprites or windows, with its default code texts.
std::string emptyPanel(const std::string& name, int id) {
  std::string n = std::to_string(id);
  return name + "\n***\n16777215\n" + kPanelDefinitions + "***\n" + n + "\t154\t10\npanel.def\n" +
         kPanelCallback + "***\n" + n + "\t154\t11\npanel.code\n" + n + "\t0\n0\t";
}

// The HMI record of a new database: area 1000 x 1000 pixels, design size 600 x 400 at
// (50, 50), second position (100, 100); title "HMI Panel"; on, no border; the four settings
// (zoom switch on); frame limit, display period 0.1 s; white, with menu; the two selectors
// with their default texts; one panel "Panel1". The record ends with the window count and a
// tab.
std::string hmiEmpty() {
  return "1000\t1000\n600\t400\n50\t50\n100\t100\n"
         "HMI@Panel\n"
         "1\t0\t1\n"
         "0\t1\t0\t0\n"
         "1\t3\t0.100000\n"
         "16777215\t1\n" +
         kWinSelector + "***\n1\t108\t1\nselected.window.code\n" + kHudSelector +
         "***\n1\t108\t2\nselected.panel.code\n"
         "1\n" +
         emptyPanel("Panel1", 0);
}

// ---- navigation ----

namespace {

// One list's display settings after the database was emptied: no texts; the picture flag of
// the two lists that have a picture; size 1, colour 0x222222 and the other construction values.
std::string symbol(int pictureFlag) {
  return "0\t0\t-911\t0\t0\t0\t1.000000\n"
         "***\n***\n***\n" +
         std::to_string(pictureFlag) +
         "\t10\t1.000000\t0.200000\t20.000000\t1.000000\t0\t0\n"
         "0\t0\t0\n"
         "2236962\t4\t0\t1.000000\t0.080000\n"
         "0\t1.000000\n";
}

// The display settings: version 130, the 34 toggles on six lines (navaids, waypoints,
// holdings, routes, SIDs and STARs, approaches and finals, restricted areas, regions,
// airports and runways on), then the twelve lists in file order (navaids and waypoints first).
std::string displaySettings() {
  std::string s =
      "130\n"
      "1\t1\t1\t0\n"
      "1\t0\t0\t0\t0\t1\t1\n"
      "0\t0\t0\t1\t1\t0\n"
      "1\t1\t0\t0\t0\t0\t0\t0\n"
      "0\t0\t0\t0\t0\n"
      "0\t0\t0\t0\n";
  s += symbol(1) + symbol(1);
  for (int i = 0; i < 10; i++) s += symbol(0);
  return s;
}

}  // namespace

// The navigation record of a database without navigation objects.
std::string navigationEmpty() {
  return "***\n***\n" + displaySettings() +
         "0\n"                          // hidden
         "20\t1\t1\t0\n"                // symbol size, auto size, general flag 2, create count
         "1.000000\t20.000000\t20\t1\n"  // scales and sizes
         "130\n"
         "0\n0\n0\n0\n"   // no containers of user records
         "1\t1\t1\n"      // general flags
         "0\n"            // file names
         "0\n0\n"         // flight plans, list flag
         "0\n0\n"         // orbits, list flag
         "***\n***\n";    // satellite catalogue name and file
}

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
