#include "net_exchange_hdr.h"
