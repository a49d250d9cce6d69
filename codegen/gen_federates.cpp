// The HLA federate generators by RTI kind, in the order the HLA manager compares the kinds.
#include "codegen/gen_federates.h"

namespace {

const FederateGenerators kGenerators[] = {
    {7, nullptr, nullptr},   // KD HLA 1.3: the HLA 1.3 generators
    {2, nullptr, nullptr},   // Pitch HLA 1.3: the HLA 1.3 generators
    {1, nullptr, nullptr},   // Pitch IEEE 1516
    {3, nullptr, nullptr},   // Pitch IEEE 1516-2010
    {5, nullptr, nullptr},   // MAK HLA 1.3
    {4, nullptr, nullptr},   // MAK IEEE 1516
};

}  // namespace

const FederateGenerators* federateGenerators(int rtiKind) {
  for (const FederateGenerators& g : kGenerators)
    if (g.rtiKind == rtiKind) return &g;
  return nullptr;
}
