// The HMI family: the runtime sprite classes "%s_Spt" (one per sprite of the HMI's managers,
// deriving from the engine's `Cv_Sprite`) with the rows of `sprite_tbl` and the cases of
// `createSprite`, the `AllSprites` structure, the HMI window's frame and callbacks with the
// panel and window code, the empty HMI of a database without one, and the sprite catalogue's
// includes and manager factory. The engine dialect of this text is in codegen/README.md.
#pragma once

#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"


// The sprites' own text (GF_HmiText: ClassDecl, Bodies, HmiSpriteRows, HmiSpriteFactory), the
// HMI text (GF_Sprites: ClassDecl, Tables, Bodies, HmiStubs, HmiEntries, with the family's
// names, code texts and checks) and the catalogue (GF_SpriteCatalog: Includes, IntfGlobals,
// Tables, HmiEntries). HmiEntries is the section of the generated entry table
// (`generatedEngine()` of the interface file): the sprite table and factory, the panel and
// window callbacks, the frame and the set-up run once the window is open, the managers' factory.
extern const GenFamilyEntry kHmiTextFamily;
extern const GenFamilyEntry kSpritesFamily;
extern const GenFamilyEntry kSpriteCatalogFamily;
