#include "core/rates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs a test body under a given options' base frequency (0: no options) and restores the
// state afterwards.
class RatesBase : public ::testing::Test {
protected:
    void TearDown() override {
        rateSetOptionsBaseHz(0);
        RateDef::refreshLabels();  // back to the 30 Hz texts...
        restoreLabels();
    }
    // ...and then to the table's own spelling, which the refresh does not reproduce.
    static void restoreLabels() {
        static const char* const labels[RATE_CHOICE_COUNT] = {
            "30 hz", "15 hz", "10 hz", "5 hz", "2 hz", "1 hz", "2 sec", "5 sec", "10 sec", "15 sec",
            "30 sec", "1 min", "5 min", "10 min", "15 min", "30 min", "1 hour", "2 hours", "On Event",
            "Manual"};
        RateChoice* table = const_cast<RateChoice*>(RateDef::choices());
        for (int i = 0; i < RATE_CHOICE_COUNT; ++i)
            std::snprintf(table[i].label, sizeof table[i].label, "%s", labels[i]);
    }
};

FILE* fileWith(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

std::string written(const RateDef& r) {
    FILE* f = std::tmpfile();
    r.write(f);
    std::rewind(f);
    char buf[128] = "";
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    buf[n] = '\0';
    std::fclose(f);
    return buf;
}

}  // namespace

using RatesDefaults = RatesBase;
using RatesFile = RatesBase;
using RatesText = RatesBase;

TEST_F(RatesDefaults, ConstructionRoundsAndTakesTheOptionsBase) {
    RateDef r;
    EXPECT_EQ(r.period, 1.0f);
    EXPECT_EQ(r.cyclic, 0);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.baseHz, 30);
    struct Case {
        float in, period;
    };
    const Case cases[] = {{2.5f, 3}, {2.49f, 2}, {-1.3f, -1}, {60, 60}};
    for (const auto& c : cases) EXPECT_EQ(RateDef(c.in).period, c.period) << c.in;
    EXPECT_EQ(RateDef("7").period, 4.0f);  // 4.29 rounded
    EXPECT_EQ(RateDef("Choose a Frequency!").period, -1.0f);

    rateSetOptionsBaseHz(60);
    EXPECT_EQ(RateDef().baseHz, 60);
    EXPECT_EQ(RateDef("2 sec").period, 120.0f);
    RateDef s;
    s.baseHz = 25;
    rateSetOptionsBaseHz(0);
    s.setPeriod(7.6f);
    EXPECT_EQ(s.period, 8.0f);
    EXPECT_EQ(s.baseHz, 25);  // no options: the base stays
    rateSetOptionsBaseHz(50);
    s.setPeriod(1);
    EXPECT_EQ(s.baseHz, 50);

    RateDef copy;
    s.cyclic = 1;
    s.mode = 2;
    s.copyTo(copy);
    EXPECT_EQ(copy.period, 1.0f);
    EXPECT_EQ(copy.cyclic, 1);
    EXPECT_EQ(copy.mode, 2);
    EXPECT_EQ(copy.baseHz, 50);
}

TEST_F(RatesFile, LineFormAndBothVersions) {
    RateDef r(60);
    r.cyclic = 1;
    EXPECT_EQ(written(r), "1\t60.000000\t0\t30\n");

    struct Case {
        const char* line;
        int version;
        float period;
        int cyclic, mode, base;
    };
    const Case cases[] = {
        {"1\t60.000000\t2\t30\n", 610, 60, 1, 2, 30},
        {"0\t0.000000\t0\t30\n", 610, 1, 0, 0, 30},      // period 0 reads as 1
        {"0\t-5.000000\t0\t30\n", 429, 1, 0, 0, 30},     // so does -5
        {"1\t18.000000\n", 428, 19, 1, 7, 25},           // old form: 18 reads as 19
        {"1\t17.000000\n", 300, 17, 1, 7, 25},           // mode and base keep their values
        {"0\t20.000000\r\n", 428, 20, 0, 7, 25},
        {"\n\n0\t15.000000\t0\t30\r\n", 610, 15, 0, 0, 30},
    };
    for (const auto& c : cases) {
        FILE* f = fileWith(c.line);
        RateDef d;
        d.mode = 7;
        d.baseHz = 25;
        EXPECT_EQ(d.read(f, c.version), 1) << c.line;
        EXPECT_EQ(d.period, c.period) << c.line;
        EXPECT_EQ(d.cyclic, c.cyclic) << c.line;
        EXPECT_EQ(d.mode, c.mode) << c.line;
        EXPECT_EQ(d.baseHz, c.base) << c.line;
        std::fclose(f);
    }
}

TEST_F(RatesFile, MalformedLinesKeepTheRate) {
    for (const char* line : {"", "x\ty\n", "1\t60.0\n"}) {  // the last lacks mode and base
        FILE* f = fileWith(line);
        RateDef d(45);
        EXPECT_EQ(d.read(f, 610), 0) << line;
        EXPECT_EQ(d.period, 45.0f);
        std::fclose(f);
    }
}

TEST_F(RatesFile, ReadUnderAnotherBaseRescalesClockRatesOnly) {
    rateSetOptionsBaseHz(60);
    struct Case {
        const char* line;
        float period;
    };
    const Case cases[] = {
        {"0\t30.000000\t0\t30\n", 60},                  // once a second stays once a second
        {"0\t1.000000\t0\t30\n", 2},
        {"0\t9000.000000\t0\t60\n", 9000},              // same base: untouched
        {"0\t7.000000\t0\t0\n", 7},                     // base 0: taken, not rescaled
        {"0\t473364000.000000\t0\t30\n", RATE_ON_EVENT},  // markers are no clock rates
        {"0\t946728000.000000\t0\t30\n", RATE_MANUAL},
    };
    for (const auto& c : cases) {
        FILE* f = fileWith(c.line);
        RateDef d;
        ASSERT_EQ(d.read(f, 610), 1);
        EXPECT_EQ(d.period, c.period) << c.line;
        EXPECT_EQ(d.baseHz, 60) << c.line;
        std::fclose(f);
    }
    // Written back and read under 30 Hz: the original periods return.
    RateDef onEvent(RATE_ON_EVENT), second(60);
    FILE* f = std::tmpfile();
    onEvent.write(f);
    second.write(f);
    std::rewind(f);
    rateSetOptionsBaseHz(30);
    RateDef a, b;
    a.read(f, 610);
    b.read(f, 610);
    EXPECT_EQ(a.period, RATE_ON_EVENT);
    EXPECT_TRUE(a.hasLabel("on event"));
    EXPECT_EQ(b.period, 30.0f);
    std::fclose(f);
    // Without options (an engine) nothing is rescaled.
    rateSetOptionsBaseHz(0);
    FILE* g = fileWith("0\t30.000000\t0\t60\n");
    RateDef c;
    c.read(g, 610);
    EXPECT_EQ(c.period, 30.0f);
    EXPECT_EQ(c.baseHz, 60);
    std::fclose(g);
}

TEST_F(RatesText, ChoiceIndexAndLabels) {
    struct Case {
        float period;
        int index;
    };
    const Case cases[] = {{45, 5}, {0.5f, -1}, {1, 0}, {946728000, 19}, {473364000, 18},
                          {216000, 17}, {300000, 17}, {2e9f, -1}};
    for (const auto& c : cases) {
        RateDef r;
        r.period = c.period;
        EXPECT_EQ(r.choiceIndex(), c.index) << c.period;
    }
    RateDef r(473364000);
    EXPECT_TRUE(r.hasLabel("On Event"));
    EXPECT_TRUE(r.hasLabel("ON EVENT"));
    EXPECT_FALSE(r.hasLabel("Manual"));
    EXPECT_FALSE(RateDef(0.4f).hasLabel("30 hz"));

    struct Label {
        float period;
        const char* text;
    };
    const Label labels[] = {{2, "15 hz"}, {7, "4 Hz"}, {500000, "5 Hrs"}, {1800, "1 min"},
                            {946728000, "Manual"}, {1e8f, "On Event"}};
    for (const auto& c : labels) EXPECT_STREQ(RateDef::label(c.period), c.text) << c.period;
    rateSetOptionsBaseHz(60);
    EXPECT_STREQ(RateDef::label(7), "9 Hz");       // 60 / 7 = 8.57
    EXPECT_STREQ(RateDef::label(60), "2 sec");     // labels are the 30 Hz ones until refreshed
    RateDef::refreshLabels();
    EXPECT_STREQ(RateDef::label(60), "1 Hz");
    EXPECT_STREQ(RateDef::label(1800), "30 Sec");
    EXPECT_STREQ(RateDef::label(473364000), "On Event");
    EXPECT_STREQ(RateDef::choices()[19].label, "Manual");
}

TEST_F(RatesText, RateTextForFrequencies) {
    struct Case {
        float hz;
        const char* text;
    };
    const Case cases[] = {{30, "30 Hz"},         {1, "1 Hz"},          {0.5f, "2 Sec"},
                          {1.0f / 59.6f, "1 Min"}, {1.0f / 60, "1 Min"}, {1.0f / 3600, "1 Hrs"},
                          {1.0f / (99.4f * 3600), "99 Hrs"}, {1.0f / (99.5f * 3600), "On Event"},
                          {2.6f, "3 Hz"}};
    for (const auto& c : cases) EXPECT_STREQ(RateDef::rateText(c.hz), c.text) << c.hz;
    // With a 30 Hz base: period 1, 60, 1800 and 108000; and from 10746000 on it is "On Event".
    EXPECT_STREQ(RateDef::rateText(30.0f / 108000), "1 Hrs");
    EXPECT_STREQ(RateDef::rateText(30.0f / 10746000), "On Event");
    EXPECT_STREQ(RateDef::rateText(30.0f / 10745000), "99 Hrs");
    EXPECT_STREQ(RateDef::rateText(1e12f), "2147483647");  // cut to ten characters, no overflow
}

TEST_F(RatesText, ParseAtThirtyAndAtSixtyHertz) {
    struct Case {
        const char* text;
        float at30, at60;
    };
    const Case cases[] = {
        {"10 Hz", 3, 6},
        {"2 sec", 60, 120},
        {"5 min", 9000, 18000},
        {"2 hrs", 216000, 432000},
        {"1 hour", 30, 60},          // "hour" is no time unit here: a frequency of 1
        {"7", 4.29f, 8.57f},
        {"0.5 s", 15, 30},
        {"1 h", 108000, 216000},
        {"3 mn", 5400, 10800},
        {"15 hertz", 2, 4},
        {"On Event", RATE_ON_EVENT, RATE_ON_EVENT},
        {"Manual", RATE_MANUAL, RATE_MANUAL},
        {"manual trigger", RATE_MANUAL, RATE_MANUAL},
        {"Choose a Frequency!", -1, -1},
        {"choose", -1, -1},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RateDef::parse(c.text), c.at30) << c.text;
    EXPECT_EQ(RateDef::parse(nullptr), -1.0f);
    rateSetOptionsBaseHz(60);
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RateDef::parse(c.text), c.at60) << c.text;
    // Every label of the choice list parses back to its own period at 30 Hz.
    rateSetOptionsBaseHz(0);
    for (int i = 0; i < RATE_CHOICE_COUNT; ++i) {
        const RateChoice& c = RateDef::choices()[i];
        if (std::string(c.label) == "1 hour" || std::string(c.label) == "2 hours") continue;
        EXPECT_FLOAT_EQ(RateDef::parse(c.label), static_cast<float>(c.period)) << c.label;
    }
}
