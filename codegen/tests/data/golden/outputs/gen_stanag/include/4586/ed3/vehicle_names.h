/*
 * Resolves a numeric vehicle code to text through a single instance made on first use. The
 * constructor registers no names, so getName() falls back to "Not Identified" for any code that
 * has no entry in the map.
 */
#ifndef VEHICLE_NAMES_H 
#define VEHICLE_NAMES_H 

#include <map> 

class VehicleNames { 

private: 
    VehicleNames() {
    } 

    ~VehicleNames () {} 

public:
    static void kill () { 
        if (vehicle_names != NULL) {
           delete vehicle_names; 
           // Without this reset, the next getName() would use the deleted instance instead of
           // creating another.
           vehicle_names = NULL;
        }
    } 

    static const char* getName(unsigned short msgType) { 
        if (vehicle_names == NULL) {
            vehicle_names = new VehicleNames; 
        }  
        std::map<unsigned short, char*>::iterator it = vehicle_names->names.find(msgType); 
        if (it != vehicle_names->names.end()) 
            return vehicle_names->names.find(msgType)->second; 
        return "Not Identified"; 
    }  

private: 
    static std::map<unsigned short, char*> names; 
    static VehicleNames *vehicle_names; 
}; 

// singleton initialisation to NULL 
VehicleNames *VehicleNames::vehicle_names = NULL;

#endif // VEHICLE_NAMES_H 
