/*
 * Translates message type numbers into class names for display, using a table that the first
 * lookup builds and kill() frees. For example, 20 gives "VehicleId" and 21 gives "Not Identified".
 */
#ifndef MESSAGE_NAMES_H 
#define MESSAGE_NAMES_H 

#include <map> 

class MessageNames { 

  private: 
     MessageNames() { 
        // These numbers must agree with msg_type in the message classes and the cases in
        // MessageBuilder. The cast drops const from a literal, so entries must never be written to
        // or freed.
        names[1101] = (char*)"AllTypes";
        names[20] = (char*)"VehicleId";
   } 

   ~MessageNames () {} 

  public: 
   static void kill () { 
      if (msg_names != NULL) { 
        delete msg_names; 
        msg_names = NULL; 
     } 
     } 

     static const char* getName(unsigned short msgType) { 
        if (msg_names == NULL) { 
           msg_names = new MessageNames; 
        } 
        std::map<unsigned short, char*>::iterator it = msg_names->names.find(msgType); 
        if (it != msg_names->names.end()) 
           return msg_names->names.find(msgType)->second; 
        else return "Not Identified"; 
     } 

  private: 
     std::map<unsigned short, char*> names;  
     static MessageNames *msg_names; 
}; 

// singleton initialisation to NULL  
MessageNames* MessageNames::msg_names = NULL; 

#endif // MESSAGE_NAMES_H 
