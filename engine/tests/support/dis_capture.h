// Test helper: datagrams written into a pcap file (raw IPv4 link type, each from
// 127.0.0.1:4000 to a port, with the times given) and decoded by tshark as DIS, field by field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The fields tshark shows for one decoded datagram (the first value of each key; the
// dead-reckoning algorithm under "dead_reckoning").
using DisFields = std::map<std::string, std::string>;

// A temporary pcap file of the datagrams ("" when it cannot be made); times in seconds (all 0
// when not given).
std::string writeDisPcap(const std::vector<std::vector<uint8_t>>& datagrams, int port,
                         const std::vector<double>* times = nullptr);
// Runs tshark on the file, the port decoded as DIS; one entry per packet (none when tshark
// cannot be run: the callers check that it is installed).
std::vector<DisFields> tsharkDecodeDis(const std::string& pcap, int port);
// A field as a number (NAN when absent).
double disFieldNumber(const DisFields& fields, const char* key);
