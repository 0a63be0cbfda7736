#include "platform/random.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST(Random, LinearCongruentialStates) {
    SetRandSeed(0);
    EXPECT_EQ(NextRandState(), 1u);
    EXPECT_EQ(NextRandState(), 134775814u);
    EXPECT_EQ(NextRandState(), 3698175007u);
    SetRandSeed(0);
    EXPECT_EQ(Random(), 1.0 / 4294967296.0);
}

// The vectorising conversions give exactly x 2^-32 and 2 x 2^-32 - 1, at the ends of the
// states and in between.
TEST(Random, UniformsOfStatesAreExact) {
    std::vector<std::uint32_t> states = {0u,          1u,          2u,          0x7fffffffu,
                                         0x80000000u, 0x80000001u, 0xfffffffeu, 0xffffffffu};
    SetRandSeed(31);
    for (int i = 0; i < 100000; ++i)
        states.push_back(NextRandState());
    for (std::uint32_t x : states) {
        const double u = static_cast<double>(x) / 4294967296.0;
        ASSERT_EQ(UniformOfState(x), u) << x;
        ASSERT_EQ(SignedUniformOfState(x), 2.0 * u - 1.0) << x;
    }
}

TEST(Random, UniformIsInUnitIntervalAndCanBeZero) {
    // The state before 0 is the one whose successor is 0: x * 134775813 + 1 == 0 (mod 2^32).
    const std::uint32_t inverse = 3645876429u; // 134775813 * inverse == 1 (mod 2^32)
    ASSERT_EQ(134775813u * inverse, 1u);
    SetRandSeed(static_cast<std::uint32_t>(0u - 1u) * inverse);
    EXPECT_EQ(Random(), 0.0);
    SetRandSeed(12345);
    for (int i = 0; i < 100000; ++i) {
        const double u = Random();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

TEST(Random, PolarNormalConsumesPairsAndHasUnitMoments) {
    SetRandSeed(7);
    const int n = 200000;
    long double s = 0, s2 = 0;
    for (int i = 0; i < n; ++i) {
        const double x = RandGDouble(0.0, 1.0);
        s += x;
        s2 += x * x;
    }
    const double mean = double(s / n), var = double(s2 / n - (s / n) * (s / n));
    EXPECT_NEAR(mean, 0.0, 5 * std::sqrt(1.0 / n));
    EXPECT_NEAR(var, 1.0, 5 * std::sqrt(2.0 / n));
    // One accepted pair takes exactly two uniforms.
    SetRandSeed(99);
    const std::uint32_t before = RandSeed();
    SetRandSeed(before);
    double v1 = 2 * Random() - 1, v2 = 2 * Random() - 1;
    while (v1 * v1 + v2 * v2 >= 1) {
        v1 = 2 * Random() - 1;
        v2 = 2 * Random() - 1;
    }
    const std::uint32_t after = RandSeed();
    SetRandSeed(before);
    (void)RandGExtended(0, 1);
    EXPECT_EQ(RandSeed(), after);
}

TEST(Random, RandomIntRange) {
    SetRandSeed(3);
    for (int i = 0; i < 1000; ++i) {
        const int r = RandomInt(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
    }
}

TEST(Random, BlocksOfStatesAreTheStreamItself) {
    for (std::uint64_t n : {0ull, 1ull, 8ull, 9ull, 1000ull, 4294967296ull})
        for (std::uint32_t seed : {0u, 12345u, 4000000000u}) {
            SetRandSeed(seed);
            if (n <= 1000) {
                for (std::uint64_t i = 0; i < n; ++i)
                    NextRandState();
                EXPECT_EQ(RandJump(n)(seed), RandSeed()) << n;
            } else {
                EXPECT_EQ(RandJump(n)(seed), seed) << "the period is 2^32";
            }
        }
    for (size_t size : {1u, 7u, 8u, 9u, 100u, 4099u}) {
        SetRandSeed(777);
        std::vector<std::uint32_t> block(size);
        NextRandStates(block);
        const std::uint32_t after = RandSeed();
        SetRandSeed(777);
        for (std::uint32_t x : block)
            ASSERT_EQ(x, NextRandState()) << size;
        EXPECT_EQ(RandSeed(), after);
    }
}

// The normal deviates drawn in blocks are those of single draws, and leave the generator
// where single draws leave it, for fills that end inside, at and past the end of a block.
TEST(Random, NormalDeviatesInBlocksAreTheSingleDraws) {
    for (size_t size : {0u, 1u, 200u, 256u, 257u, 401u, 1000u, 20000u, 70000u})
        for (std::uint32_t seed : {1u, 99u, 3000000000u}) {
            std::vector<double> block(size);
            SetRandSeed(seed);
            RandGDoubles(block, 10.0, 0.5);
            const std::uint32_t after = RandSeed();
            SetRandSeed(seed);
            for (double x : block)
                ASSERT_EQ(x, RandGDouble(10.0, 0.5)) << size << " " << seed;
            EXPECT_EQ(RandSeed(), after) << size << " " << seed;
        }
}

// The logarithm of the double polar draws, against the extended one: within one unit in the
// last place over every binade of the doubles, on both sides of the reduction's switch at
// sqrt(2)/2, and exact where the true value is.
TEST(Random, LogOfPositiveIsWithinOneUnitInTheLastPlace) {
    const auto ulpError = [](double x) {
        const double value = LogOfPositive(x);
        const long double exact = std::log(static_cast<long double>(x));
        const double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
        return static_cast<double>(std::fabs(value - exact) / ulp);
    };
    std::uint64_t state = 88172645463325252ull; // xorshift: mantissas spread over each binade
    double worst = 0;
    for (int exponent = -1022; exponent <= 1023; ++exponent)
        for (int i = 0; i < 64; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            const double x = std::ldexp(1.0 + static_cast<double>(state >> 12) * 0x1p-52, exponent);
            worst = std::max(worst, ulpError(x));
        }
    const double switchPoint = std::bit_cast<double>(std::uint64_t{0x3fe6a09e} << 32);
    for (double x : {switchPoint, std::nextafter(switchPoint, 0.0), 0x1p-62, 0x1p-1022,
                     std::nextafter(1.0, 0.0), 1e-300, 0.5, 2.0, 1.7976931348623157e308})
        worst = std::max(worst, ulpError(x));
    EXPECT_LT(worst, 1.0);
    EXPECT_EQ(LogOfPositive(1.0), 0.0);
    // The polar method's s: sums of squares of multiples of 2^-31 below 1.
    SetRandSeed(5);
    for (int i = 0; i < 200000; ++i) {
        const double v1 = 2 * Random() - 1, v2 = 2 * Random() - 1;
        const double s = v1 * v1 + v2 * v2;
        if (s < 1 && s != 0) {
            ASSERT_LT(ulpError(s), 1.0) << s;
        }
    }
}
