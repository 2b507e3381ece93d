#pragma once

// The twelve rocks in catalogue order: the picture's file name, the rock's name and the recipe
// that paints its specimen.

#include "specimen.h"

#include <array>
#include <optional>

struct RockRecipe
{
    const char *fileName;
    const char *name; // UTF-8
    void (*paint)(Specimen &specimen);
    // A magnified view for rocks whose grains the picture is too small to show.
    std::optional<CloseUp> closeUp = std::nullopt;
};

extern const std::array<RockRecipe, 12> rockRecipes;
