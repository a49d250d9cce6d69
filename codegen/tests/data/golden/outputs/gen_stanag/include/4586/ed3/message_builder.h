/*
 * Turns a version and a type number into a new, unfilled message object, ready for its fields to
 * be set or decoded.
 */
#ifndef MESSAGEBUILDER_H 
#define MESSAGEBUILDER_H 

#include <QtCore/QSharedPointer>

#include "message_types.h" 
#include "data_types.h"

static char iddversion[] = { '3', '0', 0, 0, 0, 0, 0 }; 

class MessageBuilder 
{ 
  public: 
 MessageBuilder(); 

 static QSharedPointer<Message>  get_msg(IddVersion ver, int type) 
 { 
    // All seven bytes must match, including the zeros after '3' and '0'.
    if (!memcmp(ver.data, iddversion, 7)) // check version 
    { 
       switch(type) { 
          case 1101 : return QSharedPointer<Message>(new AllTypes); 
          case 20 : return QSharedPointer<Message>(new VehicleId); 
       } 
    } 
    // An unknown version or type gives a null pointer, so callers must test it.
    return QSharedPointer<Message> (); 
 } 
};

#endif // MESSAGEBUILDER_H 
