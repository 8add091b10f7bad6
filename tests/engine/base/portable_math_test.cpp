#include "engine/base/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Distance in units in the last place between two finite doubles of the same sign.
int64_t ulps(double a, double b) {
    int64_t ia = 0, ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
}

// The C library's sin, cos and atan2 in double precision are correctly rounded on x86-64, so
// they serve as the reference; near a zero of the function the error is measured absolutely.
void expectClose(double ours, double reference) {
    if (std::fabs(reference) < 1e-8) {
        EXPECT_NEAR(ours, reference, 1e-24);
    } else {
        EXPECT_LE(ulps(ours, reference), 2) << ours << " against " << reference;
    }
}

TEST(PortableMath, SineAndCosineMatchTheCLibraryInEveryQuadrantAndFarOut) {
    for (double x = -1000; x <= 1000; x += 0.0137) {
        SCOPED_TRACE(x);
        expectClose(portableSin(x), std::sin(x));
        expectClose(portableCos(x), std::cos(x));
    }
    // Quadrant edges and angles the game uses, near whole turns far from zero, and the largest
    // inputs the reduction is exact for.
    const double halfPi = 1.5707963267948966;
    const double cases[] = {halfPi / 2, halfPi,        2 * halfPi, 3 * halfPi, -halfPi, 1e-300,
                            5e-9,       4000 * halfPi, 123456.789, -654321.5,  1e6};
    for (double x : cases) {
        SCOPED_TRACE(x);
        expectClose(portableSin(x), std::sin(x));
        expectClose(portableCos(x), std::cos(x));
    }
    // The float forms round the same double result: within one float ulp of the C library.
    for (float x = -20; x <= 20; x += 0.001f) {
        EXPECT_NEAR(portableSin(x), std::sin(x), 1.2e-7f);
        EXPECT_NEAR(portableCos(x), std::cos(x), 1.2e-7f);
    }
}

TEST(PortableMath, ArcTangentMatchesTheCLibraryAllRoundTheCircle) {
    for (double radius : {1e-30, 0.01, 1.0, 720.0, 1e30}) {
        for (double angle = -3.14159; angle < 3.1416; angle += 0.00173) {
            const double y = radius * std::sin(angle), x = radius * std::cos(angle);
            SCOPED_TRACE(testing::Message() << y << ", " << x);
            expectClose(portableAtan2(y, x), std::atan2(y, x));
        }
    }
    // Near the reduction's edge tan(pi/12), the diagonals and the axes.
    for (double t : {0.26794919243112, 0.26794919243113, 1.0, 1 - 1e-16, 1e-20, 1e20}) {
        for (double sy : {1.0, -1.0}) {
            for (double sx : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << t << " " << sy << " " << sx);
                expectClose(portableAtan2(sy * t, sx), std::atan2(sy * t, sx));
                expectClose(portableAtan2(sy, sx * t), std::atan2(sy, sx * t));
            }
        }
    }
    for (float x = -300; x <= 300; x += 0.37f) {
        EXPECT_NEAR(portableAtan2(-41.5f, x), std::atan2(-41.5f, x), 2.5e-7f);
    }
}

TEST(PortableMath, ZerosInfinitiesAndNanFollowTheCLibrary) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double y, x;
    };
    const Case cases[] = {{0.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0},  {-0.0, -0.0}, {0.0, 5.0},
                          {-0.0, -5}, {3.0, 0.0},  {-3.0, -0.0}, {inf, 1.0},   {-inf, -1.0},
                          {1.0, inf}, {1.0, -inf}, {-1.0, -inf}, {inf, inf},   {-inf, -inf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
        const double ours = portableAtan2(c.y, c.x), reference = std::atan2(c.y, c.x);
        EXPECT_EQ(std::signbit(ours), std::signbit(reference));
        expectClose(ours, reference);
    }
    EXPECT_TRUE(std::isnan(portableAtan2(nan, 1.0)));
    EXPECT_TRUE(std::isnan(portableAtan2(1.0, nan)));
    for (double x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(portableSin(x)));
        EXPECT_TRUE(std::isnan(portableCos(x)));
    }
    // Both zeros in turn: answers are kept by the angle's bits, and only -0's sine is -0.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_FALSE(std::signbit(portableSin(0.0)));
        EXPECT_TRUE(std::signbit(portableSin(-0.0)));
        EXPECT_EQ(portableCos(-0.0), 1.0);
    }
}

// Far more angles than answers are kept, asked again in the other order (sine first, then cosine
// first): every answer has the bits it had, whatever was kept in between.
TEST(PortableMath, AnAngleAskedAgainGetsTheSameBits) {
    std::vector<std::pair<double, double>> first;
    for (int i = 0; i < 5000; ++i) {
        const double x = -40 + i * 0.0161;
        first.emplace_back(portableSin(x), portableCos(x));
    }
    for (int i = 4999; i >= 0; --i) {
        const double x = -40 + i * 0.0161;
        const double cosine = portableCos(x);
        EXPECT_EQ(portableSin(x), first[i].first) << x;
        EXPECT_EQ(cosine, first[i].second) << x;
    }
}

uint64_t fingerprint(uint64_t hash, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
    return hash;
}

// The floor must give the library's bits exactly: halves and near-wholes on both sides of zero,
// both zeros, the edge where every double is whole, the extremes, and NaN.
TEST(PortableMath, FloorGivesTheCLibrarysBits) {
    auto bitsOf = [](double x) {
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof x);
        return bits;
    };
    const double whole = 4503599627370496.0;  // 2^52
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            0.9999999999999999,
                            -0.9999999999999999,
                            1.0,
                            -1.0,
                            1e-310,
                            -1e-310,
                            2.5,
                            -2.5,
                            -51.999999999999993,
                            whole - 0.5,
                            -(whole - 0.5),
                            whole,
                            -whole,
                            whole + 1,
                            -(whole + 1),
                            9.3e18,
                            -9.3e18,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double x : cases) EXPECT_EQ(bitsOf(portableFloor(x)), bitsOf(std::floor(x))) << x;
    for (double x = -300; x <= 300; x += 0.0625 / 3) {
        ASSERT_EQ(bitsOf(portableFloor(x)), bitsOf(std::floor(x))) << x;
    }
    EXPECT_TRUE(std::isnan(portableFloor(std::numeric_limits<double>::quiet_NaN())));
}

// The point of these functions: the same bits everywhere. The cross builds run this test under
// emulation on ARM, where the C library's results differ, so the pinned fingerprint (made on
// x86-64) shows every processor agreeing with it.
TEST(PortableMath, EveryProcessorGivesTheSameBits) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (int i = -20000; i <= 20000; ++i) {
        const float angle = i * 0.000731f;
        hash = fingerprint(hash, portableSin(angle * 10));
        hash = fingerprint(hash, portableCos(angle * 10));
        hash = fingerprint(hash, portableAtan2(angle * 300, 120.5f - angle * 40));
    }
    EXPECT_EQ(hash, 0x246e810620c53634ULL);
}

}  // namespace
}  // namespace engine
