#pragma once
// Lengths by scale: one area of known length, drawn to the scale of the floor
// plan, gives the lengths of other areas in proportion to their drawn lengths.

#include "model/edits.h"
#include "model/scheme.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The drawn length of an area, the distance between the centres of its end
// nodes in ten-thousandths of a pixel, rounded half to even.
int64_t DrawnLength(const TPipeLine& s, const TArea& area);

struct TScaleRequest {
    enum Targets { All, AllWithZeroLength, One };
    int Reference = 0; // the area of known length
    Targets Which = All;
    int Target = 0; // with One
    // Path types 1..4 taken by All and AllWithZeroLength ([0] unused); ramps
    // are only ever set as One.
    std::array<bool, PathDoorway + 1> PathTypes{false, true, true, true, true};
    bool ActiveFloorOnly = true;
};

// The new lengths the request gives, in area order: RoundTo3 of the drawn
// proportion times the reference's length. Nothing when the reference has no
// drawn length (its end nodes lie on one point) or is no area.
std::optional<std::vector<TAreaLength>> ScaledLengths(const TPipeLine& s, const TScaleRequest& r);
