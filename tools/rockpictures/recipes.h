#pragma once

// The twelve rocks in catalogue order: the picture's file name, the rock's name and the recipe
// that paints its specimen.

#include <array>

class Specimen;

struct RockRecipe
{
    const char *fileName;
    const char *name; // UTF-8
    void (*paint)(Specimen &specimen);
};

extern const std::array<RockRecipe, 12> rockRecipes;
