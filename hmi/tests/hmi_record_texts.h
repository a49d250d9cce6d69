// The HMI record of a database as the HMI member writes it, byte for byte: the default code
// texts as stored (counted blocks whose line ends are the byte 0xBC), a panel without sprites
// or windows, and the whole record of a new database.
#pragma once

#include <string>

inline const std::string kWinSelector =
    "97\n// Put here the window panel selector\xBC\xBC"
    "   cv_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none\xBC";
inline const std::string kHudSelector =
    "95\n// Put here the HUD panel selector\xBC\xBC"
    "   cv_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none\xBC";
inline const std::string kPanelDefinitions =
    "74\n// Describe here all panel variables\xBC// They will be accessible using P:\xBC\xBC";
inline const std::string kPanelCallback =
    "230\n// Callback part\xBC\xBCswitch (phase) \xBC{\xBC  case INIT: { // once\xBC  } break;\xBC\xBC"
    "  case RESET: { // start\xBC  } break;\xBC\xBC  case ON_OPEN: { // on show\xBC  } break;\xBC\xBC"
    "  case ON_CLOSE: { // on hidden\xBC  } break;\xBC\xBC  case CLEAN: { // stop\xBC  } break;\xBC}\xBC";

// A panel without title, sprites or windows, with its default code texts.
inline std::string emptyPanel(const std::string& name, int id) {
  const std::string n = std::to_string(id);
  return name + "\n***\n16777215\n" + kPanelDefinitions + "***\n" + n + "\t154\t10\npanel.def\n" +
         kPanelCallback + "***\n" + n + "\t154\t11\npanel.code\n" + n + "\t0\n0\t";
}

// The HMI record of a new database: area 1000 x 1000 pixels, design size 600 x 400 at
// (50, 50), second position (100, 100); title "HMI Panel"; on, no border; the four settings
// (zoom switch on); frame limit, display period 0.1 s; white, with menu; the two selectors
// with their default texts; one panel "Panel1". The record ends with the window count and a
// tab.
inline std::string hmiEmpty() {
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
