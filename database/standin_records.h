// Stand-ins for two members of a Database until their subsystems register: the navigation
// data and the HMI. Each writes the record its subsystem writes for a database that holds
// none of its objects (settings blocks with their values), reads that record in the forms of
// older file versions as well, keeps every setting it read so that a save gives the same
// bytes, and refuses (0, with a diagnostic) a record that holds objects: navigation records,
// flight plans or orbits, HMI windows or sprite references.
#pragma once

class DbPart;

// The navigation part: reference-data settings and user records, flight plans, orbits and the
// satellite catalogue.
DbPart* makeNavigationStandIn();
// The HMI root with its panels (each with its code blocks).
DbPart* makeHmiStandIn();
