// The text forms of the reference records. Each record's form is described once (navIo), in
// file order, against a writer or a reader of the same operations:
//   mark     the record's mark: "%d"; a character before version 120 (1 only for '1')
//   text     a fixed text field as a token line, cut to its width less one when read
//   chr      a character field: "%d"; before version 120 the character itself, 0xA3 a blank
//   i16, i32, f32, f64, endl   numbers of one line, tab-separated, "%d" and "%f"
//   seq      a sequence number: "%d"; a text token before version 107
//   coord    a WCoord in its three-line form, from version 128 (positions as latitude and
//            longitude when latLon is set)
//   pointCoord   a boundary point's WCoord, always present, in the type it has
#pragma once

#include <cstdio>
#include <string>

#include "database/record_io.h"
#include "navigation/nav_records.h"

class NavWriter {
 public:
  explicit NavWriter(FILE* f) : f_(f) {}
  void mark(int16_t& m) {
    fprintf(f_, "%d\n", m);
  }
  template <size_t N>
  void text(char (&field)[N]) {
    line();
    writeText(field, N);
  }
  void chr(char& c) {
    line();
    fprintf(f_, "%d\n", (int)(signed char)c);
  }
  // Written upper-cased (the turn letter of a holding).
  void upperChr(char& c) {
    char u = (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    chr(u);
  }
  void seq(int16_t& s) { i16(s), endl(); }
  void i16(int16_t& v) { sep(), fprintf(f_, "%d", v); }
  void i32(int32_t& v) { sep(), fprintf(f_, "%d", v); }
  void f32(float& v) { sep(), fprintf(f_, "%f", (double)v); }
  void f64(double& v) { sep(), fprintf(f_, "%f", v); }
  void endl() {
    fprintf(f_, "\n");
    open_ = false;
  }
  void coord(WCoord& c, bool latLon);
  void pointCoord(WCoord& c) { line(), c.write(f_); }
  bool ok() const { return true; }

 private:
  void sep() {
    if (open_) fputc('\t', f_);
    open_ = true;
  }
  void line() {
    if (open_) endl();
  }
  void writeText(const char* field, size_t n);
  FILE* f_;
  bool open_ = false;
};

class NavReader {
 public:
  NavReader(RecordIn& in, int version) : in_(in), v_(version) {}
  void mark(int16_t& m);
  template <size_t N>
  void text(char (&field)[N]) {
    readText(field, N);
  }
  void chr(char& c);
  void upperChr(char& c) { chr(c); }
  void seq(int16_t& s);
  void i16(int16_t& v) { in_.num(&v, "number"); }
  void i32(int32_t& v) { in_.num(&v, "number"); }
  void f32(float& v) { in_.real(&v, "number"); }
  void f64(double& v) { in_.real(&v, "number"); }
  void endl() {}
  void coord(WCoord& c, bool latLon);
  void pointCoord(WCoord& c);
  bool ok() const { return in_.ok(); }
  int version() const { return v_; }
  RecordIn& in() { return in_; }

 private:
  void readText(char* field, size_t n);
  int rawChar();
  RecordIn& in_;
  int v_;
};

// The record forms (the origin aside, which only regions carry).
template <class IO>
void navIo(IO& s, GeoRefNavaid& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.airport), s.text(r.text2), s.text(r.ident), s.text(r.region);
  s.i16(r.value1), s.f32(r.value2), s.endl();
  s.text(r.text3);
  s.f64(r.latitude), s.f64(r.longitude), s.f32(r.value3), s.endl();
  s.text(r.text4), s.text(r.text5), s.text(r.update1), s.text(r.update2);
  s.i16(r.value4), s.i16(r.value5), s.endl();
}

template <class IO>
void navIo(IO& s, GeoRefWaypoint& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.airport), s.text(r.text2);
  s.chr(r.code1);
  s.i16(r.value1), s.endl();
  s.text(r.ident), s.text(r.region), s.text(r.text3), s.text(r.text4);
  s.f64(r.latitude), s.f64(r.longitude), s.f32(r.value2), s.f32(r.elevation), s.endl();
  s.text(r.text5), s.text(r.text6), s.text(r.text7), s.text(r.update1), s.text(r.update2);
  s.i16(r.value3), s.i16(r.value4), s.endl();
}

template <class IO>
void navIo(IO& s, GeoRefHolding& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.text2), s.text(r.text3), s.text(r.text4), s.text(r.fixIdent),
      s.text(r.fixRegion);
  s.chr(r.fixSection), s.chr(r.fixSubsection);
  s.coord(r.filePos, true);
  s.chr(r.code1);
  s.upperChr(r.turn);
  s.i16(r.value1), s.f32(r.inboundCourse), s.f32(r.legDistance), s.f32(r.legTime), s.endl();
  s.f32(r.altitudeLow), s.f32(r.altitudeHigh), s.f32(r.speed), s.f32(r.value2),
      s.f32(r.turnRadius), s.endl();
  s.text(r.name);
  s.i16(r.value3), s.i16(r.value4), s.endl();
}

template <class IO>
void navIo(IO& s, GndRefAirport& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.ident), s.text(r.region);
  s.chr(r.code1), s.chr(r.code2), s.chr(r.code3);
  s.i16(r.value1), s.f32(r.value2), s.f32(r.value3), s.endl();
  s.f64(r.latitude), s.f64(r.longitude), s.f32(r.value4), s.f32(r.elevation), s.f32(r.value5),
      s.endl();
  s.text(r.text2), s.text(r.text3);
  s.chr(r.code4), s.chr(r.code5), s.chr(r.code6);
  s.f32(r.value6), s.f32(r.value7), s.endl();
  s.text(r.text4), s.text(r.text5), s.text(r.text6), s.text(r.update1), s.text(r.update2);
  s.i16(r.value8), s.i16(r.value9), s.endl();
}

template <class IO>
void navIo(IO& s, GndRefRunway& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.ident), s.text(r.airport), s.text(r.airportRegion);
  s.chr(r.code1);
  s.i16(r.value1), s.f32(r.length), s.endl();
  s.chr(r.code2);
  s.f32(r.bearing), s.endl();
  s.f64(r.latitude), s.f64(r.longitude), s.f32(r.value2), s.f32(r.value3), s.f32(r.value4),
      s.f32(r.value5), s.f32(r.value6), s.f32(r.value7), s.endl();
  s.text(r.text2);
  s.chr(r.code3);
  s.text(r.text3), s.text(r.text4);
  s.chr(r.code4);
  s.text(r.text5);
  s.i16(r.value8), s.i16(r.value9), s.endl();
}

template <class IO>
void navIo(IO& s, AirRouteLeg& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.text2);
  s.seq(r.sequence);
  s.text(r.fixIdent), s.text(r.fixRegion);
  s.chr(r.fixSection), s.chr(r.fixSubsection);
  s.coord(r.filePos, true);
  s.i16(r.value1), s.endl();
  s.text(r.text3);
  s.chr(r.code1), s.chr(r.code2), s.chr(r.level), s.chr(r.code3);
  s.text(r.text4);
  s.chr(r.code4);
  s.text(r.text5), s.text(r.text6), s.text(r.text7);
  s.f32(r.value2), s.f32(r.value3), s.f32(r.value4), s.f32(r.value5), s.f32(r.value6), s.endl();
  s.f32(r.altitude), s.f32(r.value7), s.f32(r.value8), s.f32(r.value9), s.endl();
  s.i16(r.value10), s.i16(r.value11), s.endl();
}

template <class IO>
void navIo(IO& s, AirProcLeg& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.text2), s.text(r.airport), s.text(r.airportRegion);
  s.chr(r.code1), s.chr(r.code2);
  s.text(r.transition);
  s.seq(r.sequence);
  s.text(r.fixIdent), s.text(r.fixRegion);
  s.chr(r.fixSection), s.chr(r.fixSubsection);
  s.coord(r.filePos, true);
  s.i16(r.value1), s.endl();
  s.text(r.text3);
  s.chr(r.code3);
  s.f32(r.value2), s.endl();
  s.text(r.text4);
  s.chr(r.code4);
  s.text(r.text5), s.text(r.text6);
  s.f32(r.value3), s.f32(r.value4), s.f32(r.value5), s.f32(r.value6), s.endl();
  s.chr(r.code5);
  s.f32(r.value7), s.endl();
  s.chr(r.code6), s.chr(r.code7);
  s.f32(r.altitude), s.f32(r.value8), s.f32(r.value9), s.f32(r.value10), s.f32(r.value11),
      s.endl();
  s.text(r.text7), s.text(r.text8);
  s.chr(r.code8), s.chr(r.code9), s.chr(r.code10);
  s.i16(r.value12), s.i16(r.value13), s.endl();
}

template <class IO>
void navIo(IO& s, AirAreaPoint& r) {
  s.i16(r.mark), s.endl();
  s.i16(r.sequence), s.endl();
  s.pointCoord(r.pos);
  s.pointCoord(r.arcCentre);
  s.f32(r.arcDistance), s.f32(r.arcBearing), s.f32(r.altitude1), s.f32(r.altitude2), s.endl();
}

// The fields of a region before its point list (the region kind included).
template <class IO>
void navIo(IO& s, AirRefRegion& r) {
  char origin = (char)r.origin;
  s.mark(r.nav.mark);
  s.text(r.text1);
  s.chr(origin), s.chr(r.code1);
  r.origin = (uint8_t)origin;
  s.text(r.text1), s.text(r.name), s.text(r.text2);
  s.chr(r.code2);
  s.i16(r.firstSequence), s.i16(r.value1), s.endl();
  s.text(r.text3), s.text(r.text4);
  s.chr(r.code3), s.chr(r.code4), s.chr(r.code5);
  s.text(r.text5);
  s.f64(r.latitude), s.f64(r.longitude), s.f64(r.latitude2), s.f64(r.longitude2), s.endl();
  s.f32(r.value2), s.f32(r.value3), s.f32(r.value4), s.f32(r.value5), s.f32(r.value6), s.endl();
  s.text(r.text6), s.text(r.text7);
  s.i16(r.value7), s.i16(r.value8), s.endl();
}

// The fields of a restricted area before its point list.
template <class IO>
void navIo(IO& s, AirRefRestrict& r) {
  s.mark(r.nav.mark);
  s.text(r.text1), s.text(r.region);
  s.chr(r.code1);
  s.text(r.designation);
  s.chr(r.code2);
  s.i16(r.firstSequence), s.i16(r.value1), s.endl();
  s.chr(r.code3), s.chr(r.code4), s.chr(r.code5);
  s.text(r.text2);
  s.f64(r.latitude), s.f64(r.longitude), s.f64(r.latitude2), s.f64(r.longitude2), s.endl();
  s.f32(r.value2), s.f32(r.value3), s.f32(r.altitudeB), s.f32(r.altitudeA), s.endl();
  s.chr(r.code6), s.chr(r.code7);
  s.text(r.text3);
  s.i16(r.value4), s.i16(r.value5), s.endl();
}
