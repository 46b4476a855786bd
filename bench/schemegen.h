#pragma once
// Valid schemes of a given size for the benchmarks: trees hanging from many
// exits, with flows joining at many nodes, or one long corridor.

#include "model/scheme.h"

#include <cstdint>

struct TSchemeShape {
    int Areas = 1000;
    int AreasPerExit = 200; // size of each tree
    bool Mobility = false;  // some entries in M2 and M3
    uint32_t Seed = 1;
};

// Exactly `shape.Areas` areas; every plain node leads to at least one entry,
// so the scheme passes CheckScheme.
TPipeLine GenerateTrees(const TSchemeShape& shape);

// One entry, `areas` - 1 plain nodes and one exit in a row.
TPipeLine GenerateCorridor(int areas);
