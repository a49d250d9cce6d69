// Generated code's view of the engine's runtime network (`Cv_Network`, from which the
// generated `Net` derives), of its federation, DIS and CIGI managers (`Cv_CigiMgr`, from which
// the generated `CigiMgr` derives), of the DIS PDUs (`Cv_Pdu`, from which the generated PDU
// classes derive), of the federation items (`Cv_FedItem`, from which the generated federate
// item classes derive), of the CIGI packets (`Cv_CigiPkt`, through cv_network.h) and of the
// database's network definitions (`Net::db`, the LAN settings the sending sockets read their
// source id from).
#pragma once

#include "cv_rtc.h"
#include "cv_sockets.h"

#include "engine/kernel/engine_services.h"
#include "engine/networks/cv_network.h"
#include "engine/networks/hla/cv_feditems.h"
#include "engine/networks/dis/cv_pdu.h"
#include "networks/networks.h"

struct FedTbl;
class Cv_FedItem;
