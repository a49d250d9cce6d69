// The message handler of edition 2 with the database's message set: the generated
// message_builder.h of the generation folder's include/4586/ed2 (first on the include path)
// builds the messages that arrive; the library's own messages come after it.
#pragma once

#include "4586/handler.h"
#include "4586/vsm_messages.h"
#include <4586/ed2/message_builder.h>

inline QSharedPointer<Message> crvStanagBuild2(IddVersion version, int type) {
  QSharedPointer<Message> m = MessageBuilder::get_msg(version, type);
  if (m.isNull() && type == VSMAuthorisationResponse::Type) m = QSharedPointer<Message>(new VSMAuthorisationResponse);
  return m;
}

namespace {
[[maybe_unused]] const bool crvStanagBuilderSet2 = (MessageHandler::set_builder(&crvStanagBuild2), true);
}
