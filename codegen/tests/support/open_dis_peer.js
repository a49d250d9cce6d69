// The third-party DIS peer of the network fixture's test: the npm package open-dis (its DIS 7
// classes), found through NODE_PATH. Two commands:
//   decode <file>          reads the datagrams of a file (each a 4-byte big-endian length, then
//                          its bytes), decodes each with open-dis's PDU factory and prints one
//                          JSON line per datagram: the header, and for an Entity State its
//                          identity, location, velocity, orientation, dead reckoning and marking.
//   send <port> <seconds>  sends to 127.0.0.1:<port>, every 100 ms for that many seconds, two
//                          Entity States (site 31, application 7, entities 1 and 2), a Fire and
//                          a Detonation, each encoded by open-dis with its length in the header.
'use strict';
const dgram = require('dgram');
const fs = require('fs');
const dis = require('open-dis/dist/dis7.min.js');

function decode(file) {
  const data = fs.readFileSync(file);
  const factory = new dis.PduFactory();
  for (let at = 0; at + 4 <= data.length;) {
    const size = data.readUInt32BE(at);
    const bytes = data.subarray(at + 4, at + 4 + size);
    at += 4 + size;
    const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
    const pdu = factory.createPdu(copy);
    const out = {
      version: pdu.protocolVersion, exercise: pdu.exerciseID, type: pdu.pduType,
      family: pdu.protocolFamily, length: pdu.length, timestamp: pdu.timestamp,
    };
    if (pdu.pduType === 1) {
      out.site = pdu.entityID.siteID;
      out.application = pdu.entityID.applicationID;
      out.entity = pdu.entityID.entityID;
      out.location = [pdu.entityLocation.x, pdu.entityLocation.y, pdu.entityLocation.z];
      out.velocity = [pdu.entityLinearVelocity.x, pdu.entityLinearVelocity.y, pdu.entityLinearVelocity.z];
      out.orientation = [pdu.entityOrientation.psi, pdu.entityOrientation.theta, pdu.entityOrientation.phi];
      out.deadReckoning = pdu.deadReckoningParameters.deadReckoningAlgorithm;
      out.marking = pdu.marking.getMarking();
    }
    console.log(JSON.stringify(out));
  }
}

function encode(pdu) {
  const buffer = new ArrayBuffer(2048);
  const stream = new dis.OutputStream(buffer);
  pdu.encodeToBinary(stream);
  const size = stream.currentPosition;
  pdu.length = size;
  const again = new dis.OutputStream(new ArrayBuffer(2048));
  pdu.encodeToBinary(again);
  return Buffer.from(again.toByteArray().slice(0, size));
}

function entityState(entity, marking, location, velocity, orientation) {
  const es = new dis.EntityStatePdu();
  es.exerciseID = 1;
  es.entityID.siteID = 31;
  es.entityID.applicationID = 7;
  es.entityID.entityID = entity;
  [es.entityLocation.x, es.entityLocation.y, es.entityLocation.z] = location;
  [es.entityLinearVelocity.x, es.entityLinearVelocity.y, es.entityLinearVelocity.z] = velocity;
  [es.entityOrientation.psi, es.entityOrientation.theta, es.entityOrientation.phi] = orientation;
  es.deadReckoningParameters.deadReckoningAlgorithm = 2;
  es.marking.setMarking(marking);
  return encode(es);
}

function send(port, seconds) {
  const socket = dgram.createSocket('udp4');
  const fire = new dis.FirePdu();
  fire.exerciseID = 1;
  fire.firingEntityID.siteID = 31;
  fire.firingEntityID.applicationID = 7;
  fire.firingEntityID.entityID = 1;
  fire.targetEntityID.entityID = 2;
  fire.range = 1500;
  const detonation = new dis.DetonationPdu();
  detonation.exerciseID = 1;
  detonation.firingEntityID.siteID = 31;
  detonation.firingEntityID.applicationID = 7;
  detonation.firingEntityID.entityID = 1;
  detonation.detonationResult = 1;
  const datagrams = [
    entityState(1, 'OpenDis One', [6378137.5, 1000.25, -2000.125], [1.5, -2.5, 3.25], [0.5, -0.25, 0.125]),
    entityState(2, 'Peer2', [4000000.0, 3000000.0, 3896000.0], [-10, 20, 0], [-1.0, 0.75, 1.5]),
    encode(fire),
    encode(detonation),
  ];
  const end = Date.now() + seconds * 1000;
  const tick = () => {
    if (Date.now() >= end) {
      socket.close();
      return;
    }
    for (const d of datagrams) socket.send(d, port, '127.0.0.1');
    setTimeout(tick, 100);
  };
  tick();
}

const [command, a, b] = process.argv.slice(2);
if (command === 'decode' && a) decode(a);
else if (command === 'send' && a && b) send(Number(a), Number(b));
else {
  console.error('usage: open_dis_peer.js decode <file> | send <port> <seconds>');
  process.exit(2);
}
