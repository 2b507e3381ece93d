#pragma once

// The twelve rocks in catalogue order: the picture's file name, the rock's name, the recipe
// that paints its specimens and the loupe view every picture carries, so that the view itself
// tells the pupil nothing about the kind of rock. Each rock has kSpecimens specimens: the
// first is the catalogue's picture, the others vary as rocks do (Specimen::variant).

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
    // The recipe grows its grains pixel by pixel (Specimen::growCrystals), so the magnified
    // view smooths their steps.
    bool mosaic = false;
};

inline constexpr int kSpecimens = 3;

extern const std::array<RockRecipe, 12> rockRecipes;
