// The titles of the information events (EVT_INFO_CODE, sent as "RTC") that the GUI acts on.
#pragma once

// The engine started without a database: no runtime export could be loaded. The payload's
// text names the paths it tried (cut to the message field).
constexpr const char* kNoDatabaseTitle = "Database Error";
