// The message handler of edition 3 with the database's message set: the generated
// message_builder.h of the generation folder's include/4586/ed3 (first on the include path)
// builds the messages that arrive; the library's own messages come after it.
#pragma once

#include "4586/handler.h"
#include "4586/vsm_messages.h"
#include <4586/ed3/message_builder.h>

namespace {
[[maybe_unused]] const bool crvStanagBuilderSet3 = (MessageHandler::set_builder(&crvStanagBuild<MessageBuilder>), true);
}
