// The HLA federate generators by RTI kind, in the order the HLA manager compares the kinds.
#include "codegen/families/networks/gen_federates.h"

#include "codegen/families/networks/hla/hla_frame.h"

namespace {

// Every kind goes through the federate frame (codegen/families/networks/hla/hla_frame.h), which picks the
// kind's own ambassador generator and item emitter.
const FederateGenerators kGenerators[] = {
    {7, hlaAmbassador, hlaItem},   // KD HLA 1.3: the HLA 1.3 generators
    {2, hlaAmbassador, hlaItem},   // Pitch HLA 1.3: the HLA 1.3 generators
    {1, hlaAmbassador, hlaItem},   // Pitch IEEE 1516
    {3, hlaAmbassador, hlaItem},   // Pitch IEEE 1516-2010
    {5, hlaAmbassador, hlaItem},   // MAK HLA 1.3
    {4, hlaAmbassador, hlaItem},   // MAK IEEE 1516
};

}  // namespace

const FederateGenerators* federateGenerators(int rtiKind) {
  for (const FederateGenerators& g : kGenerators)
    if (g.rtiKind == rtiKind) return &g;
  return nullptr;
}
