// A message handler of the STANAG 4586 library: joins a group and prints its local address.
#include <cstdio>

#include "4586/handler.h"

int main() {
  MessageHandler handler;
  const bool joined = handler.join_group(QHostAddress(QStringLiteral("239.1.2.3")), 4586);
  std::printf("stanag4586 %d %s %d\n", joined ? 1 : 0, handler.local_address().toString().toUtf8().constData(),
              handler.pending());
  return 0;
}
