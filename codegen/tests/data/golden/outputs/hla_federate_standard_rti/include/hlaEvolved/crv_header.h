

/*
 * Gives including sources the federate header and two global pointers defined elsewhere.
 */
#include "../../hla_federate_hdr.h"
extern Cv_RTC* cv_rtc; 
extern CorvaneAmbassador* cv_amb; 

