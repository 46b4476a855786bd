/*
 * Checks the movement relations against tabulated values. Covered are speed and intensity by
 * density, speed by path type and intensity, and congested intensity and speed, for group 0 and
 * for the mobility groups 1..3. Each check is a Lookup row whose function result is computed when
 * the array is initialised and then compared within a tolerance in a loop. A sweep over every path
 * type and group ties CarriedIntensity to the point where SpeedByIntensity drops to zero.
 * Path-type names are checked last.
 */
#include "calc/movement.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One checked value: got is evaluated while the case array is built, so every call has already run
// before the loop compares it with want; what names the row in a failure message.
struct Lookup {
    const char* what;
    double got;
    double want;
};

} // namespace

TEST(Movement, UnrestrictedRelations) {
    // Arguments read as (group, density) for SpeedByDensity and IntensityByDensity, and as (path
    // type, group, intensity or width) for the others, with group 0 the unrestricted relation. A
    // speed of 0 marks an intensity the path no longer carries: horizontal at 16.5 still gives 33,
    // at 16.6 it gives 0.
    const Lookup cases[] = {
        {"v(D 0.02)", SpeedByDensity(0, 0.02), 100},
        {"v(D 0.35)", SpeedByDensity(0, 0.35), 43},
        {"v(D 0.4)", SpeedByDensity(0, 0.4), 39},
        {"v(D 1.2)", SpeedByDensity(0, 1.2), 15},
        {"q(D 0.005)", IntensityByDensity(0, 0.005), 1},
        {"q(D 0.65)", IntensityByDensity(0, 0.65), 16.35},
        {"q(D 0.7)", IntensityByDensity(0, 0.7), 16.5},
        {"q(D 2.0)", IntensityByDensity(0, 2.0), 13.5},
        {"v(horiz, 13)", SpeedByIntensity(1, 0, 13), 53.80952380952381},
        {"v(horiz, 16)", SpeedByIntensity(1, 0, 16), 39},
        {"v(horiz, 16.5)", SpeedByIntensity(1, 0, 16.5), 33},
        {"v(horiz, 16.6)", SpeedByIntensity(1, 0, 16.6), 0},
        {"v(stairs down, 13.6)", SpeedByIntensity(2, 0, 13.6), 63},
        {"v(stairs down, 16.1)", SpeedByIntensity(2, 0, 16.1), 0},
        {"v(stairs up, 10)", SpeedByIntensity(3, 0, 10), 29},
        {"v(stairs up, 2)", SpeedByIntensity(3, 0, 2), 60},
        {"v(door, 17)", SpeedByIntensity(4, 0, 17), 44.89473684210526},
        {"v(door, 19.6)", SpeedByIntensity(4, 0, 19.6), 0},
        {"v(door, 19.59)", SpeedByIntensity(4, 0, 19.59), 33.05},
        {"v(ramp down, 4)", SpeedByIntensity(5, 0, 4), 100},
        {"v(ramp up, 12)", SpeedByIntensity(6, 0, 12), 60},
        {"qmax(door, 1.2)", CongestedIntensity(4, 0, 1.2), 7.0},
        {"qmax(door, 0.85)", CongestedIntensity(4, 0, 0.85), 5.6875},
        {"qmax(door, 1.6)", CongestedIntensity(4, 0, 1.6), 8.5},
        {"qmax(horiz)", CongestedIntensity(1, 0, 1), 13.5},
        {"qmax(stairs down)", CongestedIntensity(2, 0, 1), 7.2},
        {"qmax(stairs up)", CongestedIntensity(3, 0, 1), 9.9},
        {"qmax(ramp up)", CongestedIntensity(6, 0, 1), 13.5},
        {"vmax(horiz)", CongestedSpeed(1, 0), 15},
        {"vmax(stairs down)", CongestedSpeed(2, 0), 8},
        {"vmax(stairs up)", CongestedSpeed(3, 0), 11},
        {"vmax(door)", CongestedSpeed(4, 0), 15},
    };
    // The 1e-12 tolerance leaves room only for rounding noise, so interpolated values such as
    // v(horiz, 13) = 53.80952380952381 must match to the last digits.
    for (const Lookup& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-12) << c.what;
}

TEST(Movement, MobilityTables) {
    // Groups 1..3 select the tables the labels call M2..M4. CongestedIntensity and CongestedSpeed
    // return -1 where a table has no data for the path type, and SpeedByIntensity then gives 0.
    // Halfway between the 0.8 and 0.9 rows, M2 q(D 0.85) is (9.69 + 9.84) / 2 = 9.765.
    const Lookup cases[] = {
        {"M2 v(D 0.25)", SpeedByDensity(1, 0.25), 24.01},
        {"M2 v(D 0.005)", SpeedByDensity(1, 0.005), 30},
        {"M3 q(D 0.5)", IntensityByDensity(2, 0.5), 15.53},
        {"M3 v(horiz, 15.96)", SpeedByIntensity(1, 2, 15.96), 24.70},
        {"M3 v(horiz, 16.0)", SpeedByIntensity(1, 2, 16.0), 0},
        {"M3 v(door, 15.96)", SpeedByIntensity(4, 2, 15.96), 24.70},
        {"M2 v(stairs up, 0.1)", SpeedByIntensity(3, 1, 0.1), 20},
        // The ramp-down intensity falls again after 0.6: the low-density bracket wins.
        {"M2 v(ramp down, 12.1)", SpeedByIntensity(5, 1, 12.1), 23.85 - 3.59 * 0.17 / 0.23},
        {"M2 v(ramp down, 12.17)", SpeedByIntensity(5, 1, 12.17), 0},
        {"M2 qmax(door, 1.2)", CongestedIntensity(4, 1, 1.2), 9.84},
        {"M2 vmax(horiz)", CongestedSpeed(1, 1), 10.93},
        {"M4 qmax(stairs down)", CongestedIntensity(2, 3, 1), -1},
        {"M4 vmax(stairs up)", CongestedSpeed(3, 3), -1},
        {"M4 v(stairs down, 0.5)", SpeedByIntensity(2, 3, 0.5), 0},
        {"M4 v(stairs up, 3)", SpeedByIntensity(3, 3, 3), 0},
        // Above the 0.8 row a first area interpolates towards the 0.9 row ...
        {"M2 v(D 0.85)", SpeedByDensity(1, 0.85), (12.12 + 10.93) / 2},
        {"M2 q(D 0.85)", IntensityByDensity(1, 0.85), (9.69 + 9.84) / 2},
        // ... and stays at the 0.9 row above it.
        {"M3 v(D 1.5)", SpeedByDensity(2, 1.5), 16.65},
        {"M4 q(D 0.95)", IntensityByDensity(3, 0.95), 13.02},
        // Unknown group codes read as "no restriction".
        {"group 7 v(D 0.35)", SpeedByDensity(7, 0.35), 43},
    };
    // A wider tolerance than for the unrestricted relations; several expected values here are
    // themselves double expressions, such as the ramp-down interpolation 23.85 - 3.59 * 0.17 /
    // 0.23.
    for (const Lookup& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-9) << c.what;
}

// The carried intensity is the congestion threshold itself: just below it a
// path still moves, just above it SpeedByIntensity reports congestion.
TEST(Movement, CarriedIntensityIsTheCongestionThreshold) {
    // For M2 the doorway returns the horizontal value 9.69. A result of 0 means the table has no
    // data, and the sweep below skips those pairs.
    const Lookup values[] = {
        {"horizontal", CarriedIntensity(1, 0), 16.5},
        {"stairs down", CarriedIntensity(2, 0), 16},
        {"stairs up", CarriedIntensity(3, 0), 11},
        {"doorway", CarriedIntensity(4, 0), 19.6},
        {"ramp up", CarriedIntensity(6, 0), 16.5},
        {"M2 doorway takes the horizontal column", CarriedIntensity(4, 1), 9.69},
        // Rows 0..9 only: the ramp's intensity falls again at high densities.
        {"M2 ramp down", CarriedIntensity(5, 1), 12.16},
        {"M3 horizontal", CarriedIntensity(1, 2), 15.97},
        {"M4 stairs down: no data", CarriedIntensity(2, 3), 0},
    };
    for (const Lookup& c : values)
        EXPECT_NEAR(c.got, c.want, 1e-12) << c.what;

    // Every group 0..3 against every path type 1..6: 0.1% below the carried intensity the speed
    // must stay positive, 0.1% above it must be 0. For unrestricted horizontal paths 16.5 gives
    // probes of 16.4835 (moves) and 16.5165 (stopped).
    for (int group = 0; group <= 3; ++group) {
        for (int type = 1; type <= 6; ++type) {
            const double carried = CarriedIntensity(type, group);
            // A carried intensity of 0 (M4 stairs down) would make both probes 0 and fail the
            // first expectation, so such pairs are skipped.
            if (carried == 0) continue;
            EXPECT_GT(SpeedByIntensity(type, group, carried * 0.999), 0) << type << ' ' << group;
            EXPECT_EQ(SpeedByIntensity(type, group, carried * 1.001), 0) << type << ' ' << group;
        }
    }
}

TEST(Movement, PathTypeNames) {
    EXPECT_EQ(PathTypeName(1), u"Горизонтальный путь"_s);
    EXPECT_EQ(PathTypeName(4), u"Дверной проем"_s);
    EXPECT_EQ(PathTypeName(6), u"Пандус вверх"_s);
    // Codes outside the six path types give an empty string, checked at 0 and at 7.
    EXPECT_EQ(PathTypeName(0), QString());
    EXPECT_EQ(PathTypeName(7), QString());
}
