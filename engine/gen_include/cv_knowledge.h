// Generated code's view of the knowledge and behaviour-tree executors and of the behaviour
// attachments.
#pragma once

#include "cv_logics.h"

#include "core/units.h"
#include "engine/behaviour/btree.h"
#include "engine/behaviour/knowledge.h"

#include "engine/models/behavior.h"

// The copy source of a knowledge's runtime attachment: that of its design attachment.
inline int genCopiedId(Cv_Behavior* attachment) { return attachment ? genCopiedId(attachment->getDb()) : 0; }

// A rule's trace number as text (the plain form of convIntToStr).
inline const char* convIntToStr(int value) { return convIntToStr(value, 0); }
