
/*
 * Defines messages that stamp themselves with a version and type number on construction, then copy
 * their fields to and from a Buffer. Each encode() and decode() pair handles its fields in the
 * same order, and that order is the only thing tying a value to its field.
 */
#ifndef MESSAGE_TYPES_H 
#define MESSAGE_TYPES_H 

#include "message.h" 

// ============================================================== 
class AllTypes : public Message 
{ 
  public: 
  AllTypes() { 
    // set msg version 
    memset(msg_version.data, 0, 7); 
    msg_version.data[0] = '3'; 
    msg_version.data[1] = '0'; 
    // set msg_type 
    msg_type = 1101; 
    // Only the text is cleared here; the numeric members have no defined value until the caller
    // sets them or decode() fills them.
    memset(t13, 0, 12);
  } 

  void encode(Buffer & b) { 
    b.push_byte(c0);
    b.push_int16(s1);
    b.push_int32(i2);
    b.push_float(f3);
    b.push_double(d4);
    b.push_int8(b5);
    b.push_int16(s6);
    // The width in the call name, not the member's C++ type, selects the encoding, so decode()
    // must use the matching 24-bit read.
    b.push_int24(i7);
    b.push_int32(i8);
    b.push_int40(l9);
    b.push_int48(l10);
    b.push_int56(l11);
    b.push_int64(l12);
    b.push_string(t13);
  } 

  // Stops at the first failed read and returns false. Fields read before that keep their new
  // values, so discard the object on failure.
  bool decode(Buffer & b) { 
    // range check is omitted here 
    if (!b.read_byte(c0)) return false;
    if (!b.read_int16(s1)) return false;
    if (!b.read_int32(i2)) return false;
    if (!b.read_float(f3)) return false;
    if (!b.read_double(d4)) return false;
    if (!b.read_int8(b5)) return false;
    if (!b.read_int16(s6)) return false;
    if (!b.read_int24(i7)) return false;
    if (!b.read_int32(i8)) return false;
    if (!b.read_int40(l9)) return false;
    if (!b.read_int48(l10)) return false;
    if (!b.read_int56(l11)) return false;
    if (!b.read_int64(l12)) return false;
    if (!b.read_string(t13)) return false;
    return true; 
  } 

   char c0; // character
   short s1; 
   int i2; 
   float f3; 
   double d4; // double
   byte b5; 
  unsigned short s6; 
   int i7; 
  unsigned int i8; 
   __int64 l9; 
   __int64 l10; 
  unsigned long long l11; 
   __int64 l12; 
   // The constructor clears this array with a literal 12, so change both together.
   char t13[12]; // a name
}; // AllTypes

// ============================================================== 
class VehicleId : public Message 
{ 
  public: 
  VehicleId() { 
    // set msg version 
    memset(msg_version.data, 0, 7); 
    msg_version.data[0] = '3'; 
    msg_version.data[1] = '0'; 
    // set msg_type 
    msg_type = 20; 
  } 

  void encode(Buffer & b) { 
    b.push_int32(vehicle);
  } 

  bool decode(Buffer & b) { 
    // range check is omitted here 
    if (!b.read_int32(vehicle)) return false;
    return true; 
  } 

   int vehicle; 
}; // VehicleId

#endif // MESSAGE_TYPES_H

