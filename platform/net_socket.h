// The engine's socket layer on BSD sockets (IPv4): the WinSock names the runtime sockets use
// (`SOCKET`, `WSADATA`, WSAStartup and WSACleanup, which have nothing to do here, and the
// last error, which is errno), TCP and UDP sockets with close-on-exec, blocking and
// non-blocking modes, the options of senders and receivers, sends that never raise SIGPIPE
// and loop until every byte is out, and the peek of a datagram's 8-byte header.
//
// CORVANE_MCAST_IF (a local IPv4 address) chooses the interface of multicast sends and joins;
// unset, the system's default interface sends and a join takes any interface.
#pragma once

#include <cstddef>
#include <cstdint>

struct sockaddr_in;
struct in_addr;

typedef int SOCKET;
constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

struct WSADATA {
  int16_t version = 0;
};
// Nothing to start or clean on this platform: 0 (success) always.
int WSAStartup(int version, WSADATA* data);
int WSACleanup();
// The error number of the last failed call (errno).
int WSAGetLastError();

// Longest address text a socket takes ("255.255.255.255" and room for what a definition may
// hold around it).
constexpr int NET_ADDRESS_MAX = 21;

// 1 when text is a dotted IPv4 address (inet_pton) of at most NET_ADDRESS_MAX characters;
// the address in network order into out (may be null). 0 otherwise.
int netParseAddress(const char* text, in_addr* out);
// Fills an address record (family, port in network order, address, zero padding).
void netMakeAddress(sockaddr_in* out, uint32_t addressNetworkOrder, int port);
// An IPv4 end point for callers that hold none of the system's address records: the
// address in network order (NET_ANY_ADDRESS: every local interface) and the port in host order.
constexpr uint32_t NET_ANY_ADDRESS = 0;
struct NetEndpoint {
  uint32_t address = NET_ANY_ADDRESS;
  int port = 0;
};
// As netParseAddress, the address in network order into out (may be null).
int netParseIpv4(const char* text, uint32_t* out);

// A new TCP stream socket (udp 0) or UDP datagram socket (udp 1), close-on-exec;
// INVALID_SOCKET on failure.
SOCKET netOpen(int udp);
int netClose(SOCKET s);
// 0 done, -1 failed (errno kept).
int netSetNonBlocking(SOCKET s, int nonBlocking);
int netSetReuseAddress(SOCKET s);
int netSetBroadcast(SOCKET s);
int netSetMulticastTtl(SOCKET s, int ttl);
// The multicast interface of CORVANE_MCAST_IF for sends (IP_MULTICAST_IF); 0 when the
// setting is unset (nothing changed) or applied, -1 when it is not an address or refused.
int netSetMulticastSendInterface(SOCKET s);
// Joins group (IP_ADD_MEMBERSHIP) on the interface of CORVANE_MCAST_IF, or any interface.
int netJoinGroup(SOCKET s, const in_addr& group);
// The interface of CORVANE_MCAST_IF: 1 set (into out), 0 unset, -1 not an IPv4 address.
int netMulticastInterface(in_addr* out);

int netBind(SOCKET s, const sockaddr_in& address);
int netListen(SOCKET s, int backlog);
int netConnect(SOCKET s, const sockaddr_in& address);
// As the calls above of the same names, on an end point (port 0 to bind: a free one) or an
// address in network order.
int netBind(SOCKET s, const NetEndpoint& at);
int netConnect(SOCKET s, const NetEndpoint& at);
long netSendTo(SOCKET s, const void* data, size_t size, const NetEndpoint& to);
int netJoinGroup(SOCKET s, uint32_t groupNetworkOrder);

// A waiting connection (close-on-exec), or INVALID_SOCKET (none waiting, or an error).
SOCKET netAccept(SOCKET s);
// The port a socket is bound to (host order), 0 when unknown.
int netLocalPort(SOCKET s);

// The IPv4 address of host (a dotted address, or a name: the first IPv4 address the resolver
// gives) in network order into *out; 0 when it cannot be found.
int netLookUp(const char* host, uint32_t* out);
// Waits at most ms for s to be readable (forWrite 0) or writable (forWrite 1), retried on
// interruptions: 1 ready, 0 timed out, -1 an error.
int netWait(SOCKET s, int forWrite, int ms);
// Connects the non-blocking socket s to the end point within ms: 1 connected, 0 not within
// ms, -1 refused or failed.
int netConnectWithin(SOCKET s, const NetEndpoint& to, int ms);
// Sends every byte (retried on interruptions and short writes; a non-blocking socket waits
// up to waitMs for room each time). The bytes sent: size on success, less when the peer
// closed or an error stopped it (errno kept), -1 when nothing could be sent.
long netSendAll(SOCKET s, const void* data, size_t size, int waitMs = 2000);
// One datagram to address; the bytes sent or -1.
long netSendTo(SOCKET s, const void* data, size_t size, const sockaddr_in& address);
// One recv (retried on interruptions): the bytes read, 0 when a stream's peer closed, -1 on
// an error or nothing waiting on a non-blocking socket (errno EAGAIN).
long netRecv(SOCKET s, void* buffer, size_t size, int flags = 0);
// The same recv without waiting, whatever the socket's mode (MSG_DONTWAIT).
long netRecvNow(SOCKET s, void* buffer, size_t size);
// Bytes of a stream waiting to be read (FIONREAD); 0 on an error.
int netPending(SOCKET s);

// The peek of a datagram's 8-byte header without taking the datagram. The size field
// (bytes 4 to 7 of header) is set to -1 first, then the next datagram is peeked, and the size
// field is the answer: -1 (or what a short datagram left there) when nothing is waiting. The
// datagram's whole length goes to *length (-1 when nothing is waiting), so that a caller can
// compare the two.
int32_t netPeekDatagramHeader(SOCKET s, void* header, long* length);
// Takes the next datagram off the queue and throws it away.
void netDropDatagram(SOCKET s);
