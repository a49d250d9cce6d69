// Generated code's view of the engine's sockets: `MsgData`, the socket table's row,
// `Cv_Socket` (from which the generated "%s_Sck" classes derive) and the socket manager.
#pragma once

#include "engine/networks/lan/cv_socket.h"
