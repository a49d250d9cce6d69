// The HMI family: the runtime sprite classes "%s_Spt" (one per sprite of the HMI's managers,
// deriving from the engine's `Cv_Sprite`) with the rows of `sprite_tbl` and the cases of
// `createSprite`, the `AllSprites` structure, the HMI window's frame and callbacks with the
// panel and window code, the empty HMI of a database without one, and the sprite catalogue's
// includes and manager factory. The engine dialect of this text is in codegen/README.md.
#pragma once

// The section of the generated entry table (`generatedEngine()` of the interface file) in
// which the HMI family writes its entries: the sprite table and factory, the panel and window
// callbacks, the frame and the set-up run once the window is open, the managers' factory.
constexpr int GEN_HMI_ENTRIES = 201;

// The sprites' own text (GF_HmiText: codes 1, 3, 34, 102), the HMI text (GF_Sprites: codes 1,
// 2, 3, 104 and the entries) and the catalogue (GF_SpriteCatalog: codes 0, 39, 2), with the
// family's names, code texts and checks.
void registerHmiFamily();
