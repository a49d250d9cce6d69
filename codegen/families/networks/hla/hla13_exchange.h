// The bodies of the HLA 1.3 ambassador's reflection and interaction callbacks and of its
// `requestUpdates` (shared by RTI kinds 2, 7 and 5), and the entry counter that sizes the
// attribute sets. The bodies hand each received value to the engine's federation-item
// dispatcher with the id of the subscriber item that holds the entry and that item's own entry
// id; an entry no subscriber item holds is left out with a generation note.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

class FedList;
class SomEntry;

// The body of `_receiveInteraction`.
void genHla13ReceiveInteraction(FedList& hla, FILE* f);
// The body of `_reflectAttributeValues`.
void genHla13ReflectAttributes(FedList& hla, FILE* f);
// The body of `requestUpdates` without its final return.
void genHla13RequestUpdates(FedList& hla, FILE* f);
// The number of consecutive entries of list from start whose kind equals kind (0 when start
// is not below the list's count).
int countEntryRun(int kind, const std::vector<std::unique_ptr<SomEntry>>& list, int start);
