#include "core/rates.h"

#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/units.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
int optionsBaseHz = 0;

RateChoice choiceList[RATE_CHOICE_COUNT] = {
    {1, "30 hz"},     {2, "15 hz"},      {3, "10 hz"},     {6, "5 hz"},      {15, "2 hz"},
    {30, "1 hz"},     {60, "2 sec"},     {150, "5 sec"},   {300, "10 sec"},  {450, "15 sec"},
    {900, "30 sec"},  {1800, "1 min"},   {9000, "5 min"},  {18000, "10 min"}, {27000, "15 min"},
    {54000, "30 min"}, {108000, "1 hour"}, {216000, "2 hours"}, {473364000, "On Event"},
    {946728000, "Manual"}};

// Engines count every rate in a 30 Hz base and never take the options' base frequency.
int optionsHz() { return kernelIsEngine() ? 0 : optionsBaseHz; }

int baseOrDefault() { return optionsHz() > 0 ? optionsHz() : RATE_DEFAULT_HZ; }

bool isMarker(float period) { return period == RATE_ON_EVENT || period == RATE_MANUAL; }

float roundPeriod(float p) { return static_cast<float>(roundHalfUp(p)); }

// roundHalfUp as an int, saturated (texts only).
int roundedInt(double v) {
    const double r = roundHalfUp(v);
    if (!(r < static_cast<double>(INT_MAX))) return INT_MAX;
    if (!(r > static_cast<double>(INT_MIN))) return INT_MIN;
    return static_cast<int>(r);
}

}  // namespace

void rateSetOptionsBaseHz(int hz) { optionsBaseHz = hz > 0 ? hz : 0; }

int rateOptionsBaseHz() { return optionsBaseHz; }

RateDef::RateDef() : period(1.0f), cyclic(0), mode(0), baseHz(RATE_DEFAULT_HZ) {
    if (optionsHz() > 0) baseHz = static_cast<int16_t>(optionsHz());
}

RateDef::RateDef(float p) : RateDef() { period = roundPeriod(p); }

RateDef::RateDef(const char* text) : RateDef() { period = roundPeriod(parse(text)); }

void RateDef::setPeriod(float p) {
    period = roundPeriod(p);
    if (optionsHz() > 0) baseHz = static_cast<int16_t>(optionsHz());
}

void RateDef::copyTo(RateDef& other) const {
    other.period = period;
    other.cyclic = cyclic;
    other.mode = mode;
    other.baseHz = baseHz;
}

void RateDef::write(FILE* f) const {
    if (!f) return;
    std::fprintf(f, "%d\t%f\t%d\t%d\n", cyclic, static_cast<double>(period), mode, baseHz);
}

int RateDef::read(FILE* f, int version) {
    if (!f) return 0;
    char line[256];
    if (!fileReadFilledLine(f, line, sizeof line)) {
        std::fprintf(stderr, "cannot read cycle rate: end of file; rate unchanged\n");
        return 0;
    }
    short c = 0, m = mode, b = baseHz;
    float p = 0.0f;
    if (version > 428) {
        if (std::sscanf(line, "%hd %f %hd %hd", &c, &p, &m, &b) != 4) {
            std::fprintf(stderr, "cannot read cycle rate from \"%.60s\"; rate unchanged\n", line);
            return 0;
        }
        if (p <= 0.0f) p = 1.0f;
    } else {
        if (std::sscanf(line, "%hd %f", &c, &p) != 2) {
            std::fprintf(stderr, "cannot read cycle rate from \"%.60s\"; rate unchanged\n", line);
            return 0;
        }
        if (p == 18.0f) p = 19.0f;
    }
    cyclic = c;
    period = p;
    mode = m;
    baseHz = b;
    const int hz = optionsHz();
    if (hz > 0 && hz != baseHz) {
        // The markers name no clock rate: they keep their value under any base.
        if (baseHz != 0 && !isMarker(period))
            period = static_cast<float>(hz) / baseHz * period;
        baseHz = static_cast<int16_t>(hz);
    }
    return 1;
}

int RateDef::choiceIndex() const {
    for (int i = 0; i < RATE_CHOICE_COUNT; ++i) {
        const double entry = choiceList[i].period;
        if (std::fabs(entry - period) < 1e-7) return i;
        if (period < entry) return i - 1;
    }
    return -1;
}

bool RateDef::hasLabel(const char* text) const {
    const int i = choiceIndex();
    if (i < 0 || !text) return false;
    return strEqual(choiceList[i].label, text);
}

const char* RateDef::label(float p) {
    if (kernelIsEngine()) return "";
    for (int i = 0; i < RATE_CHOICE_COUNT; ++i) {
        if (std::fabs(choiceList[i].period - static_cast<double>(p)) < 1e-7) {
            char* s = strGetNew(11);
            if (s) std::snprintf(s, 12, "%s", choiceList[i].label);
            return s;
        }
    }
    return rateText(static_cast<float>(baseOrDefault()) / p);
}

const char* RateDef::rateText(float hz) {
    char* s = strGetNew(10);
    if (!s) return s;
    if (hz >= 1.0f) {
        std::snprintf(s, 11, "%d Hz", roundedInt(hz));
        return s;
    }
    const float sec = 1.0f / hz;
    if (roundHalfUp(sec) < 60.0) {
        std::snprintf(s, 11, "%d Sec", roundedInt(sec));
        return s;
    }
    const float min = sec / 60.0f;
    if (roundHalfUp(min) < 60.0) {
        std::snprintf(s, 11, "%d Min", roundedInt(min));
        return s;
    }
    const float hrs = min / 60.0f;
    if (roundHalfUp(hrs) < 100.0) {
        std::snprintf(s, 11, "%d Hrs", roundedInt(hrs));
        return s;
    }
    std::snprintf(s, 11, "On Event");
    return s;
}

float RateDef::parse(const char* text) {
    // An engine never turns rate texts into periods.
    if (kernelIsEngine()) return -1.0f;
    if (!text || strFind("choose", text, 0)) return -1.0f;
    const float base = static_cast<float>(baseOrDefault());

    char* numberText = nullptr;
    char* unitText = nullptr;
    strSplitVersion(text, &numberText, &unitText);
    const float number = numberText && *numberText ? static_cast<float>(std::atof(numberText)) : 0.0f;
    char unit[32] = "";
    if (unitText) {
        size_t i = 0;
        for (; unitText[i] && i + 1 < sizeof unit; ++i)
            unit[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(unitText[i])));
        unit[i] = '\0';
    }
    if (std::strstr(unit, "event")) return RATE_ON_EVENT;
    if (std::strstr(unit, "manual")) return RATE_MANUAL;

    float d = base / (number + 1e-7f);
    if (!std::strcmp(unit, "s") || !std::strcmp(unit, "sec") || !std::strcmp(unit, "sc")) {
        d = number * base;
    } else if (!std::strcmp(unit, "m") || !std::strcmp(unit, "min") || !std::strcmp(unit, "mn")) {
        d = base * 60.0f * number;
    } else if (!std::strcmp(unit, "h") || !std::strcmp(unit, "hrs") || !std::strcmp(unit, "hr")) {
        d = base * 3600.0f * number;
    }

    const float t = d * 100.0f;
    const double whole = std::trunc(static_cast<double>(t));
    if (t - whole < 0.5) return static_cast<float>(whole / 100.0);
    return static_cast<float>((whole + 1.0) / 100.0);
}

void RateDef::refreshLabels() {
    const float base = static_cast<float>(baseOrDefault());
    for (int i = 0; i < RATE_CHOICE_COUNT; ++i) {
        RateChoice& c = choiceList[i];
        const char* text;
        if (c.period == 473364000) text = "On Event";
        else if (c.period == 946728000) text = "Manual";
        else text = rateText(base / static_cast<float>(c.period));
        std::snprintf(c.label, sizeof c.label, "%s", text ? text : "");
    }
}

const RateChoice* RateDef::choices() { return choiceList; }
