#pragma once
// Movement relations of a people flow: speed and intensity by density, speed
// by intensity, and the values that apply under congestion. Mobility group 0
// uses fixed piecewise-linear relations, groups 1..3 (M2, M3, M4) their own
// tables. Results are not rounded; the caller rounds what it stores.
//
// Comparisons and interpolation run in extended precision against the decimal
// constants, so a stored 19.6 on a doorway counts as above 19.6.

#include <QString>

double SpeedByDensity(int mobility, double density);
double IntensityByDensity(int mobility, double density);
// 0 means the intensity is more than the path carries (congestion).
double SpeedByIntensity(int pathType, int mobility, double intensity);
double CongestedIntensity(int pathType, int mobility, double width);
double CongestedSpeed(int pathType, int mobility);
// The largest intensity the path carries: above it SpeedByIntensity gives 0.
// For group 0 the last point of the path type's relation (a doorway's 19.6
// counts as above, as a stored 19.6 does there); for groups 1..3 the largest
// intensity of rows 0..9 of the path type's column. 0 where the group has no
// data for the path (M4 on stairs), which carries no flow.
double CarriedIntensity(int pathType, int mobility);
// Empty for a code outside 1..6.
QString PathTypeName(int pathType);

// True when the mobility group has no movement data for the path type (M4 on stairs).
bool MobilityHasNoData(int pathType, int mobility);
