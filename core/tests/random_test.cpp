#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RandomRand15, SameSeedRepeatsSequenceAndStaysInRange) {
    srand15(1234);
    std::vector<int> first;
    int minSeen = RAND15_MAX, maxSeen = 0;
    for (int i = 0; i < 100000; ++i) {
        int v = rand15();
        if (i < 50) first.push_back(v);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RAND15_MAX);
        if (v < minSeen) minSeen = v;
        if (v > maxSeen) maxSeen = v;
    }
    EXPECT_LT(minSeen, 10);
    EXPECT_GT(maxSeen, RAND15_MAX - 10);
    srand15(1234);
    for (int v : first) EXPECT_EQ(rand15(), v);
    srand15(1235);
    int same = 0;
    for (int v : first) same += (rand15() == v);
    EXPECT_LT(same, 5);
}
