/*
 * Looks up a display name for a numeric code through one shared, lazily created instance. The
 * constructor adds no entries, and a code absent from the map yields a fixed fallback text, not a
 * null pointer.
 */
#ifndef COUNTRY_NAMES_H
#define COUNTRY_NAMES_H

#include <map> 

class CountryNames { 

private: 
    CountryNames() { 
    } 

    ~CountryNames () {} 
public: 
    static void kill () { 
      if(country_names != NULL) { 
          delete country_names; 
          // Clearing the pointer makes a repeated kill() do nothing and lets a later getName()
          // create a new instance.
          country_names = NULL; 
        } 
    } 

    static const char* getName(unsigned short msgType) { 
        if(country_names == NULL) { 
            country_names = new CountryNames; 
        } 
        std::map<unsigned short, char*>::iterator it = country_names->names.find(msgType); 
        if(it != country_names->names.end())
            return country_names->names.find(msgType)->second; 
        return "Not Identified";
    } 

private: 
    static std::map<unsigned short, char*> names;
    static CountryNames *country_names;
};

// singleton initialisation to NULL 
CountryNames *CountryNames::country_names = NULL; 

#endif // COUNTRY_NAMES_H 
