// The header the generated code source includes for the federate's user code (the hook sections
// usrConnect ... usrDisconnect, in that source): the standard streams and wide text, in which the
// RTI's names and messages come. The engine's own helpers for federates (wide and narrow text,
// waits, the controller's state) come with the engine's headers, which every generated source
// includes before it.
#pragma once

#include <cwchar>
#include <iostream>
#include <string>
