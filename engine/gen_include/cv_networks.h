// Generated code's view of the engine's runtime network (`Cv_Network`, from which the
// generated `Net` derives), of its federation, DIS and CIGI managers, of the DIS PDUs
// (`Cv_Pdu`, from which the generated PDU classes derive) and of the database's network
// definitions (`Net::db`, the LAN settings the sending sockets read their source id from).
// The federation item table and class are named only (the stubs of a database without
// federation return null).
#pragma once

#include "cv_rtc.h"
#include "cv_sockets.h"

#include "engine/kernel/engine_services.h"
#include "engine/network/cv_network.h"
#include "engine/network/cv_pdu.h"
#include "networks/networks.h"

struct FedTbl;
class Cv_FedItem;
