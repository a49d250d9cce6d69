// Cycle rates: how often a periodically run object runs, as a period counted in base ticks
// (cycles of the database's base frequency; 1 = every tick, 30 = once a second at 30 Hz), with
// the base frequency under which it was stated, so that a rate saved under one base frequency
// is rescaled when it is opened under another. Two marker periods are no clock rates and are
// never rescaled: RATE_ON_EVENT and RATE_MANUAL. Also the fixed choice list of the rate editors
// (20 entries), the text that names any other rate, and the parser of rate texts.
// Process-wide state (choice list, options' base frequency): one thread only.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr float RATE_ON_EVENT = 473364000.0f;  // runs when an event arrives
constexpr float RATE_MANUAL = 946728000.0f;    // runs when asked to
constexpr int RATE_DEFAULT_HZ = 30;            // base frequency without options
constexpr int RATE_CHOICE_COUNT = 20;

// The base frequency of the open database's options. The database sets it when it reads its
// options and clears it (0 or less) when it closes; without options (no database, and always
// inside an engine) RATE_DEFAULT_HZ serves where a default is needed and nothing is rescaled.
void rateSetOptionsBaseHz(int hz);
int rateOptionsBaseHz();  // 0 when there are no options

// One entry of the choice list: a period in base ticks and its label (at most 11 characters).
struct RateChoice {
    int period;
    char label[12];
};

struct RateDef {
    float period;    // base ticks, or a marker; negative when no rate was chosen
    int16_t cyclic;  // handed on to the engine's cycle-rate part; 0 by default
    int16_t mode;    // timing mode handed on to the engine (0 local); 0 by default
    int16_t baseHz;  // base frequency under which period is counted

    RateDef();
    explicit RateDef(float period);      // rounded (roundHalfUp)
    explicit RateDef(const char* text);  // parse(text), rounded

    // Rounded; the base becomes the options' base frequency when options exist.
    void setPeriod(float period);
    void copyTo(RateDef& other) const;
    // One line "%d\t%f\t%d\t%d\n": cyclic, period, mode, baseHz.
    void write(FILE* f) const;
    // The line of a file of that format version (version 428 and below: "%hd\t%f\n", cyclic and
    // period), then the period rescaled to the options' base frequency (markers excepted).
    // 0 with a diagnostic and the rate unchanged when the line is missing or malformed.
    int read(FILE* f, int version);
    // Position of the period in the choice list (a period between two entries gives the lower
    // one's position), -1 when below the first entry or above the last.
    int choiceIndex() const;
    // True when the period has a choice-list position and that entry's label equals text
    // (without regard to case).
    bool hasLabel(const char* text) const;

    // The choice-list label of one of the 20 periods, else rateText(base / period) (temporary).
    static const char* label(float period);
    // "%d Hz", "%d Sec", "%d Min", "%d Hrs" or "On Event" for a frequency (temporary string).
    static const char* rateText(float hz);
    // Period in base ticks named by a text ("2 sec", "10 Hz", "5 min", "7", "On Event"),
    // rounded to two decimals; -1 for no text or a "choose" entry.
    static float parse(const char* text);
    // Rewrites the 20 labels for the options' base frequency.
    static void refreshLabels();
    // The process-wide choice list (RATE_CHOICE_COUNT entries).
    static const RateChoice* choices();
};
