// The translation hook. See translator.h.
#include "core/translator.h"

int Translator::load(const char*) { return 0; }

void Translator::cleanup() {
    for (int i = 0; i < entries.nbElem(); i++) {
        TranslationEntry* entry = entries.get(i);
        if (!entry) continue;
        // The three lists are emptied before the entry list is cleaned, because each entry must
        // still exist while they are reached.
        entry->first.clean(MDELETE);
        entry->second.clean(MDELETE);
        entry->texts.clean(MDELETE);
    }
    entries.clean(MDELETE);
}
