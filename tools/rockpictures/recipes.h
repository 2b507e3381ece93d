#pragma once

// The twelve rocks in catalogue order: the picture's file name, the rock's name, the recipe
// that paints its specimen and the loupe view every picture carries, so that the view itself
// tells the pupil nothing about the kind of rock.

#include "specimen.h"

#include <array>

struct RockRecipe {
    const char* fileName;
    const char* name;  // UTF-8
    void (*paint)(Specimen& specimen);
    // The patch of the rock the loupe view magnifies.
    CloseUp closeUp;
    // The recipe paints in millimetres (Specimen::mm), so the loupe view is painted afresh at its
    // magnification, down to grains the picture is too small to show; other views magnify the
    // picture itself.
    bool paintsToScale = false;
};

extern const std::array<RockRecipe, 12> rockRecipes;
