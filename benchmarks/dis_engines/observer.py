#!/usr/bin/env python3
# The N-engine benchmark's observer, in the namespace of the bridge: counts the DIS datagrams
# broadcast to <address>:<port> (written to <count file> every 50 ms), and first measures
# how many bytes of a UDP socket's receive queue one Entity State (144 bytes) takes (printed).
import os
import socket
import sys
import time


def queue_bytes(port):
    with open('/proc/net/udp') as f:
        for line in f.readlines()[1:]:
            fields = line.split()
            if int(fields[1].split(':')[1], 16) == port:
                return int(fields[4].split(':')[1], 16)
    return 0


def calibrate():
    rx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    rx.bind(('127.0.0.1', 0))
    port = rx.getsockname()[1]
    tx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    for _ in range(64):
        tx.sendto(bytes(144), ('127.0.0.1', port))
    time.sleep(0.2)
    per = queue_bytes(port) / 64.0
    rx.close()
    tx.close()
    return per


def main():
    address, port, count_file = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    print('%.1f' % calibrate(), flush=True)
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 8 << 20)
    s.bind((address, port))
    s.settimeout(0.05)
    count = 0
    last = 0.0
    while True:
        try:
            s.recv(2048)
            count += 1
        except socket.timeout:
            pass
        now = time.monotonic()
        if now - last >= 0.05:
            with open(count_file + '.tmp', 'w') as f:
                f.write('%d\n' % count)
            os.replace(count_file + '.tmp', count_file)
            last = now


main()
