/*
 * Turns a flow's density or intensity into a speed or intensity for a path type and mobility
 * group. TableOf picks the group's table, or none for group 0, and PairOf picks the path type's
 * column pair. The public functions then read either the fixed group-0 point lists through
 * Piecewise, or the table through TableByDensity or their own bracket search. Every lookup
 * interpolates linearly between neighbouring points in long double and converts only the result to
 * double. Nothing is kept between calls.
 */
#include "calc/movement.h"

#include "model/scheme.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace {

using real = long double;

struct Point {
    real x, y;
};

// Linear interpolation over ascending points: the first point's value at or
// below it, `above` past the last point, and y_a + (y_b - y_a)(x - x_a)/(x_b - x_a)
// for x_a < x <= x_b.
real Piecewise(std::span<const Point> pts, real x, real above) {
    if (x <= pts.front().x) return pts.front().y;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[i + 1];
        if (a.x < x && x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return above;
}

// Group-0 speed by density; above 0.9 SpeedByDensity passes 15 as the value past the end, equal to
// the last point's speed, so the curve stays flat.
constexpr Point kSpeedByDensity[] = {{0.05L, 100}, {0.1L, 80}, {0.2L, 60}, {0.3L, 47}, {0.4L, 39},
                                     {0.5L, 33},   {0.6L, 27}, {0.7L, 23}, {0.8L, 19}, {0.9L, 15}};

constexpr Point kIntensityByDensity[] = {{0.01L, 1},    {0.05L, 5},    {0.1L, 8},     {0.2L, 12},
                                         {0.3L, 14.1L}, {0.4L, 15.6L}, {0.5L, 16.5L}, {0.6L, 16.2L},
                                         {0.7L, 16.5L}, {0.8L, 15.2L}, {0.9L, 13.5L}};

// Speed by intensity for group 0; the last point is the congestion threshold.
constexpr Point kHorizontal[] = {{5, 100}, {8, 80}, {12, 60}, {14.1L, 47}, {16, 39}, {16.5L, 33}};
// With 0 as the value past the end, any intensity beyond the last point reads as congestion: on
// stairs down 16 gives 40, while 16.2 gives 0.
constexpr Point kStairsDown[] = {{5, 100}, {9.5L, 95}, {13.6L, 63}, {15.6L, 52}, {16, 40}};
constexpr Point kStairsUp[] = {{3, 60}, {5.3L, 53}, {8, 40}, {9.6L, 32}, {10.4L, 26}, {11, 22}};
constexpr Point kDoorway[] = {{5, 100},    {8.7L, 80},  {13.4L, 60},
                              {16.5L, 47}, {18.4L, 39}, {19.6L, 33}};

// One row of a mobility table: D, then (v, q) for horizontal path, stairs
// down, stairs up, ramp down, ramp up.
struct Row {
    real d;
    // Five (speed, intensity) pairs, with the speed at an even index and its intensity at the next
    // odd one; PairOf and its +1 rely on this layout.
    real vq[10];
};
using Table = std::array<Row, 11>;

constexpr Table kM2 = {{
    {0.01L, {30, 0.3L, 30, 0.3L, 20, 0.2L, 45, 0.45L, 25, 0.25L}},
    {0.05L, {30, 1.5L, 30, 1.5L, 20, 1, 45, 2.25L, 25, 1.25L}},
    {0.1L, {30, 3, 30, 3, 20, 2, 45, 4.5L, 25, 2.5L}},
    {0.2L, {26.05L, 5.21L, 26.22L, 5.24L, 16.78L, 3.36L, 41.91L, 8.38L, 21.98L, 4.4L}},
    {0.3L, {21.97L, 6.59L, 22.01L, 6.6L, 13.96L, 4.19L, 33.92L, 10.18L, 18.09L, 5.43L}},
    {0.4L, {19.08L, 7.63L, 19.03L, 7.61L, 11.96L, 4.78L, 28.25L, 11.3L, 15.32L, 6.13L}},
    {0.5L, {16.84L, 8.42L, 16.71L, 8.36L, 10.41L, 5.2L, 23.85L, 11.93L, 13.18L, 6.59L}},
    {0.6L, {15.01L, 9.01L, 14.82L, 8.89L, 9.14L, 5.48L, 20.26L, 12.16L, 11.43L, 6.86L}},
    {0.7L, {13.46L, 9.42L, 13.22L, 9.25L, 8.07L, 5.65L, 17.22L, 12.05L, 9.95L, 6.97L}},
    {0.8L, {12.12L, 9.69L, 11.83L, 9.47L, 7.14L, 5.71L, 14.59L, 11.67L, 8.67L, 6.94L}},
    {0.9L, {10.93L, 9.84L, 10.61L, 9.55L, 6.32L, 5.68L, 12.27L, 11.04L, 7.54L, 6.79L}},
}};

constexpr Table kM3 = {{
    {0.01L, {70, 0.7L, 20, 0.2L, 25, 0.25L, 105, 1.05L, 55, 0.55L}},
    {0.05L, {70, 3.5L, 20, 1, 25, 1.25L, 105, 5.25L, 55, 2.75L}},
    {0.1L, {70, 7, 20, 2, 25, 2.5L, 105, 10.5L, 55, 5.5L}},
    {0.2L, {53.5L, 10.7L, 20, 4, 20.57L, 4.11L, 83.41L, 16.68L, 45.54L, 9.11L}},
    {0.3L, {43.57L, 13.07L, 16.67L, 5, 17.05L, 5.12L, 65.7L, 19.71L, 35.59L, 10.68L}},
    {0.4L, {36.52L, 14.61L, 14.06L, 5.62L, 14.56L, 5.82L, 53.13L, 21.25L, 28.54L, 11.41L}},
    {0.5L, {31.05L, 15.53L, 12.04L, 6.02L, 12.62L, 6.31L, 43.39L, 21.69L, 23.06L, 11.53L}},
    {0.6L, {26.59L, 15.95L, 10.38L, 6.23L, 11.04L, 6.62L, 35.42L, 21.25L, 18.59L, 11.15L}},
    {0.7L, {22.81L, 15.97L, 8.98L, 6.29L, 9.7L, 6.79L, 28.69L, 20.08L, 14.81L, 10.37L}},
    {0.8L, {19.54L, 15.63L, 7.77L, 6.21L, 8.54L, 6.83L, 22.86L, 18.28L, 11.53L, 9.23L}},
    {0.9L, {16.65L, 14.99L, 6.7L, 6.03L, 7.52L, 6.77L, 17.71L, 15.94L, 8.64L, 7.78L}},
}};

// -1 fills the stairs columns that M4 has no data for; CarriedIntensity checks MobilityHasNoData
// before scanning them.
constexpr Table kM4 = {{
    {0.01L, {60, 0.6L, -1, -1, -1, -1, 115, 1.15L, 40, 0.4L}},
    {0.05L, {60, 3, -1, -1, -1, -1, 115, 5.75L, 40, 2}},
    {0.1L, {60, 6, -1, -1, -1, -1, 115, 11.5L, 40, 4}},
    {0.2L, {50.57L, 10.11L, -1, -1, -1, -1, 99.65L, 19.93L, 35.17L, 7.03L}},
    {0.3L, {40.84L, 12.25L, -1, -1, -1, -1, 79.88L, 23.97L, 28.36L, 8.51L}},
    {0.4L, {33.93L, 13.57L, -1, -1, -1, -1, 65.86L, 26.34L, 23.52L, 9.41L}},
    {0.5L, {28.58L, 14.29L, -1, -1, -1, -1, 54.98L, 27.49L, 19.77L, 9.89L}},
    {0.6L, {24.2L, 14.52L, -1, -1, -1, -1, 46.09L, 27.65L, 16.71L, 10.03L}},
    {0.7L, {20.5L, 14.35L, -1, -1, -1, -1, 38.57L, 27, 14.12L, 9.88L}},
    {0.8L, {17.3L, 13.84L, -1, -1, -1, -1, 32.06L, 25.65L, 11.88L, 9.5L}},
    {0.9L, {14.47L, 13.02L, -1, -1, -1, -1, 26.32L, 23.68L, 9.9L, 8.91L}},
}};

// Any group other than 1..3 reads as "no restriction".
const Table* TableOf(int mobility) {
    switch (mobility) {
    case MobilityM2:
        return &kM2;
    case MobilityM3:
        return &kM3;
    case MobilityM4:
        return &kM4;
    default:
        return nullptr;
    }
}

// Column pair (speed column index) of a path type in a mobility table.
// Horizontal path, doorway and unknown codes use the horizontal columns.
int PairOf(int pathType) {
    switch (pathType) {
    case PathStairsDown:
        return 2;
    case PathStairsUp:
        return 4;
    case PathRampDown:
        return 6;
    case PathRampUp:
        return 8;
    default:
        return 0;
    }
}

// Value by density in the horizontal columns (speed: col 0, intensity: col 1).
// The table search brackets T[i].D < D <= T[i+1].D for i = 0..8; densities
// above the 0.8 row interpolate between the 0.8 and 0.9 rows and stay at the
// 0.9 row above it, as group 0 stays at its last point.
real TableByDensity(const Table& t, int col, real d) {
    // Example: kM2 speed at density 0.25 falls between the 0.2 row (26.05) and the 0.3 row
    // (21.97), giving 26.05 - 4.08 × 0.5 = 24.01.
    if (d <= t[0].d) return t[0].vq[col];
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const Row& a = t[i];
        const Row& b = t[i + 1];
        if (a.d < d && d <= b.d)
            return a.vq[col] + (b.vq[col] - a.vq[col]) * (d - a.d) / (b.d - a.d);
    }
    return t[10].vq[col];
}

} // namespace

// Takes the group's table when there is one, else the fixed group-0 curve; the density is widened
// to long double before interpolation.
double SpeedByDensity(int mobility, double density) {
    const real d = density;
    if (const Table* t = TableOf(mobility)) return static_cast<double>(TableByDensity(*t, 0, d));
    return static_cast<double>(Piecewise(kSpeedByDensity, d, 15));
}

double IntensityByDensity(int mobility, double density) {
    const real d = density;
    if (const Table* t = TableOf(mobility)) return static_cast<double>(TableByDensity(*t, 1, d));
    return static_cast<double>(Piecewise(kIntensityByDensity, d, 13.5L));
}

double SpeedByIntensity(int pathType, int mobility, double intensity) {
    const real q = intensity;
    if (const Table* t = TableOf(mobility)) {
        const int v = PairOf(pathType);
        const Table& tab = *t;
        if (q <= tab[0].vq[v + 1]) return static_cast<double>(tab[0].vq[v]);
        // Row 10 never ends a bracket: past the largest intensity of rows 0..9
        // the path is congested.
        for (size_t i = 0; i + 2 < tab.size(); ++i) {
            // Example: kM2 horizontal at intensity 4 lies between 3 (speed 30) and 5.21 (speed
            // 26.05), so the speed is 30 - 3.95 × 1/2.21 ≈ 28.21. A pair of rows whose intensity
            // falls from one row to the next brackets no value.
            const real qa = tab[i].vq[v + 1], qb = tab[i + 1].vq[v + 1];
            const real va = tab[i].vq[v], vb = tab[i + 1].vq[v];
            if (qa < q && q <= qb)
                return static_cast<double>(va + (vb - va) * (q - qa) / (qb - qa));
        }
        return 0;
    }
    // Group 0: ramps and unknown codes share the horizontal relation, and past its last point each
    // relation gives 0.
    switch (pathType) {
    case PathStairsDown:
        return static_cast<double>(Piecewise(kStairsDown, q, 0));
    case PathStairsUp:
        return static_cast<double>(Piecewise(kStairsUp, q, 0));
    case PathDoorway:
        return static_cast<double>(Piecewise(kDoorway, q, 0));
    default:
        return static_cast<double>(Piecewise(kHorizontal, q, 0));
    }
}

double CarriedIntensity(int pathType, int mobility) {
    if (const Table* t = TableOf(mobility)) {
        if (MobilityHasNoData(pathType, mobility)) return 0;
        const int q = PairOf(pathType) + 1;
        real most = (*t)[0].vq[q];
        for (size_t i = 1; i + 1 < t->size(); ++i)
            most = std::max(most, (*t)[i].vq[q]);
        return static_cast<double>(most);
    }
    // Group 0: ramps fall to the default and take 16.5, the horizontal relation's last point,
    // which is also the relation SpeedByIntensity uses for them.
    switch (pathType) {
    case PathStairsDown:
        return static_cast<double>(std::end(kStairsDown)[-1].x);
    case PathStairsUp:
        return static_cast<double>(std::end(kStairsUp)[-1].x);
    case PathDoorway:
        return static_cast<double>(std::end(kDoorway)[-1].x);
    default:
        return static_cast<double>(std::end(kHorizontal)[-1].x);
    }
}

double CongestedIntensity(int pathType, int mobility, double width) {
    // Tables: the intensity of row 10, the 0.9 density row, in the path type's column.
    if (const Table* t = TableOf(mobility))
        return static_cast<double>((*t)[10].vq[PairOf(pathType) + 1]);
    switch (pathType) {
    case PathStairsDown:
        return 7.2;
    case PathStairsUp:
        return 9.9;
    case PathDoorway: {
        const real w = width;
        // A doorway narrower than 1.6 scales with its width: 1.2 gives 2.5 + 3.75 × 1.2 = 7. At
        // 1.6 the formula reaches 8.5, so both cases meet there.
        return w < 1.6L ? static_cast<double>(2.5L + 3.75L * w) : 8.5;
    }
    default:
        return 13.5;
    }
}

double CongestedSpeed(int pathType, int mobility) {
    // Tables: the speed of row 10 in the path type's column. Group 0: doorways, ramps and unknown
    // codes take the default 15.
    if (const Table* t = TableOf(mobility))
        return static_cast<double>((*t)[10].vq[PairOf(pathType)]);
    switch (pathType) {
    case PathStairsDown:
        return 8;
    case PathStairsUp:
        return 11;
    default:
        return 15;
    }
}

QString PathTypeName(int pathType) {
    switch (pathType) {
    case PathHorizontal:
        return u"Горизонтальный путь"_s;
    case PathStairsDown:
        return u"Лестница вниз"_s;
    case PathStairsUp:
        return u"Лестница вверх"_s;
    case PathDoorway:
        return u"Дверной проем"_s;
    case PathRampDown:
        return u"Пандус вниз"_s;
    case PathRampUp:
        return u"Пандус вверх"_s;
    default:
        return {};
    }
}

bool MobilityHasNoData(int pathType, int mobility) {
    // Only M4 on either kind of stairs; under M4, doorways read the horizontal columns and ramps
    // read their own.
    return mobility == MobilityM4 && (pathType == PathStairsDown || pathType == PathStairsUp);
}
