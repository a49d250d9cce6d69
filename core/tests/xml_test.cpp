/*
 * Checks the XML reader and writer by comparing exact strings: parsers get literal lines, while
 * the stream functions work on scratch files or one CR LF fixture. The parser fills the global
 * xmlTagList, and the writer keeps its open tags in the global xmlPile along with an indentation
 * that outlives each call. Writer tests therefore start with xmlWriteReset, and a test that leaves
 * tags open resets again. Within a reader test the calls share one file position, so their order
 * is part of what is checked.
 */
#include "core/xml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Everything written to a scratch file by the writer.
template <typename Write>
std::string written(Write write) {
  FILE* f = tmpfile();
  write(f);
  std::string out;
  // Moves back to the start; C also requires a repositioning between writing to an update stream
  // and reading from it.
  rewind(f);
  // An int, so that EOF stays distinct from a byte of value 0xFF.
  int c;
  while ((c = fgetc(f)) != EOF) out += static_cast<char>(c);
  fclose(f);
  return out;
}

// A scratch file holding the text, positioned at its start.
FILE* fileWith(const std::string& text) {
  // tmpfile opens in binary update mode, so a "\r\n" in the text reaches the reader unchanged. The
  // caller closes the file, which also deletes it.
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  rewind(f);
  return f;
}

// Looks in the directory named by CRV_TEST_DATA, or in the current one when that is unset. Binary
// mode keeps the fixture's CR LF pairs; the result is null when the file can't be opened, so
// callers must check it.
FILE* openFixture(const char* name) {
  const char* dir = getenv("CRV_TEST_DATA");
  std::string path = std::string(dir ? dir : ".") + "/" + name;
  return fopen(path.c_str(), "rb");
}

struct Attr {
  const char* name;
  const char* value;
};

}  // namespace

// A tag without attributes yields one record under its own name, holding the text after it:
// "<Count>12</Count>" gives Count = "12". A tag with attributes yields records for those instead,
// and a tag that never reaches '>' or an attribute, such as "<open", gives a name but no record.
TEST(XmlParseTag, NamesAndAttributeRecords) {
  struct Case {
    const char* line;
    const char* name;
    std::vector<Attr> records;
  };
  const Case cases[] = {
      {"<Count>", "Count", {{"Count", ""}}},
      {"     <Count>12</Count>\n", "Count", {{"Count", "12"}}},
      {"<Name>Alpha Bravo\r\n", "Name", {{"Name", "Alpha Bravo"}}},
      {"<svg width=\"10\" height=20>", "svg", {{"width", "10"}, {"height", "20"}}},
      {"no tag here", "", {}},
      {"ends with <", "", {}},
      {"<open", "open", {}},
      {"<open\r\n", "open", {}},
      {"ends with <\r\n", "", {}},
      {"</Count>", "/Count", {{"/Count", ""}}},
      {"<br/>", "br/", {{"br/", ""}}},
      {"<?xml version=\"1.0\"?>", "?xml", {{"version", "1.0"}}},
      {"<a x=\"1\" />", "a", {{"x", "1"}}},
      {"<a x=path/to y=2>", "a", {{"x", "path"}}},  // an unquoted value ends at '/'
      {"<a x=\"1\" >text b=2", "a", {{"x", "1"}, {">text b", "2"}}},  // space before '>'
      {"<a x=\"unterminated\r\n", "a", {{"x", "unterminated"}}},
      {"<a x>", "a", {}},  // no '=': the attribute is dropped
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(xmlParseTag(c.line), c.name) << c.line;
    // Fatal on a mismatch, because the loop below dereferences a list entry for each expected
    // record.
    ASSERT_EQ(xmlTagList.nbElem(), static_cast<int>(c.records.size())) << c.line;
    for (size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_STREQ(xmlTagList[static_cast<int>(i)]->name, c.records[i].name) << c.line;
      EXPECT_STREQ(xmlAttrValue(static_cast<int>(i)), c.records[i].value) << c.line;
    }
    // An index just past the end, or a negative one, gives an empty string and not null.
    EXPECT_STREQ(xmlAttrValue(static_cast<int>(c.records.size())), "");
    EXPECT_STREQ(xmlAttrValue(-1), "");
  }
}

TEST(XmlParseTag, LongNamesAreCutAndLongValuesKept) {
  std::string name(600, 'n');
  // A name is limited to 511 characters, so the last 89 of these 600 are lost.
  EXPECT_EQ(std::string(xmlParseTag(("<" + name + ">").c_str())), std::string(511, 'n'));
  std::string value(5000, 'v');
  std::string line = "<t a=\"" + value + "\" b=" + value + ">";
  EXPECT_STREQ(xmlParseTag(line.c_str()), "t");
  ASSERT_EQ(xmlTagList.nbElem(), 2);
  EXPECT_EQ(std::string(xmlAttrValue(0)), value);
  EXPECT_EQ(std::string(xmlAttrValue(1)), value);
  // A null line also empties the list, which still held the two records of the previous call.
  EXPECT_STREQ(xmlParseTag(nullptr), "");
  EXPECT_EQ(xmlTagList.nbElem(), 0);
}

// A match needs the whole attribute name, at the start of the text or after white space such as a
// tab: "width" must not be found inside "stroke-width".
TEST(XmlGetAttrIn, QuotedValueAfterNameEquals) {
  const char* text = "<wpt lat=\"1.5\" lon=\"2.5\" ele=3>";
  EXPECT_STREQ(xmlGetAttrIn(text, "lat"), "1.5");
  EXPECT_STREQ(xmlGetAttrIn(text, "lon"), "2.5");
  EXPECT_EQ(xmlGetAttrIn(text, "at"), nullptr) << "\"lat=\" holds \"at=\" but is another name";
  struct Case {
    const char* text;
    const char* name;
    const char* value;
  } cases[] = {
      {"<line stroke-width=\"3\" width=\"7\"/>", "width", "7"},
      {"<line stroke-width=\"3\"/>", "width", nullptr},
      {"<line stroke-width=\"3\"/>", "stroke-width", "3"},
      {"width=\"5\"", "width", "5"},
      {"<r\twidth=\"6\">", "width", "6"},
  };
  for (const Case& c : cases) {
    const char* got = xmlGetAttrIn(c.text, c.name);
    if (c.value)
      EXPECT_STREQ(got, c.value) << c.text;
    else
      EXPECT_EQ(got, nullptr) << c.text;
  }
  EXPECT_EQ(xmlGetAttrIn(text, "ele"), nullptr);  // no quoted value follows
  EXPECT_EQ(xmlGetAttrIn(text, "name"), nullptr);
  // An empty value is "", which callers can tell from the null of an absent attribute.
  EXPECT_STREQ(xmlGetAttrIn("<p id=\"\">", "id"), "");
  EXPECT_EQ(xmlGetAttrIn(nullptr, "id"), nullptr);
}

TEST(XmlWriter, ExactLinesWithFiveSpaceIndents) {
  xmlWriteReset();
  // The closing tag stands at the indentation of the children, five spaces here, since the level
  // drops only after it is written.
  EXPECT_EQ(written([](FILE* f) {
              xmlOpenTag(f, "A");
              xmlWriteLong(f, "B", 3);
              xmlCloseTag(f, "A");
            }),
            "<A>\n     <B>3</B>\n     </A>\n");
  EXPECT_EQ(written([](FILE* f) { xmlWriteLong(f, "Z", -7); }), "<Z>-7</Z>\n");  // back at 0

  EXPECT_EQ(written([](FILE* f) {
              xmlOpenTag(f, "Plan");
              xmlOpenTag(f, "Point");
              xmlWriteDouble(f, "Lat", 45.5);
              xmlWriteText(f, "Name", "Alpha");
              // A null text still writes the element, with nothing between its tags.
              xmlWriteText(f, "Note", nullptr);
              xmlCloseTag(f, "Point");
              xmlCloseTag(f, "Plan");
            }),
            "<Plan>\n"
            "     <Point>\n"
            "          <Lat>45.500000</Lat>\n"
            "          <Name>Alpha</Name>\n"
            "          <Note></Note>\n"
            "          </Point>\n"
            "     </Plan>\n");
  EXPECT_EQ(xmlPile.nbElem(), 0);
}

TEST(XmlWriter, PileCloseWithNothingOpenAndReset) {
  xmlWriteReset();
  FILE* f = tmpfile();
  EXPECT_EQ(xmlOpenTag(f, "Outer"), 1);
  EXPECT_EQ(xmlOpenTag(f, "Inner"), 1);
  ASSERT_EQ(xmlPile.nbElem(), 2);
  EXPECT_STREQ(xmlPile[0], "Inner");  // newest first
  EXPECT_STREQ(xmlPile[1], "Outer");
  xmlWriteReset();
  EXPECT_EQ(xmlPile.nbElem(), 0);
  fclose(f);
  EXPECT_EQ(written([](FILE* f) {
              // A close without an open is written as asked, but the indentation stays at zero, as
              // the next line's position shows.
              xmlCloseTag(f, "Stray");
              xmlWriteLong(f, "N", 1);
            }),
            "</Stray>\n<N>1</N>\n");
  // Without a file nothing is written and nothing is opened.
  EXPECT_EQ(xmlOpenTag(nullptr, "Lost"), 0);
  xmlWriteLong(nullptr, "N", 1);
  xmlWriteDouble(nullptr, "D", 1.0);
  xmlWriteText(nullptr, "T", "t");
  xmlCloseTag(nullptr, "Lost");
  EXPECT_EQ(xmlPile.nbElem(), 0);
  // Starting in column 0 shows that the calls without a file left the indentation alone.
  EXPECT_EQ(written([](FILE* f) { xmlWriteLong(f, "N", 2); }), "<N>2</N>\n");
  // The indentation string stops at 256 spaces.
  std::string deep = written([](FILE* f) {
    // Sixty levels of five spaces would make 300, so the limit is reached; 256 is no multiple of
    // five, and the last step is cut short.
    for (int i = 0; i < 60; ++i) xmlOpenTag(f, "d");
    xmlWriteLong(f, "x", 0);
  });
  // The sixty tags are still open and would indent whatever is written next.
  xmlWriteReset();
  size_t last = deep.rfind("<x>");
  size_t lineStart = deep.rfind('\n', last) + 1;
  EXPECT_EQ(last - lineStart, 256u);
}

TEST(XmlReaders, FixtureWithCrLfLines) {
  FILE* f = openFixture("xml_flight_plan_crlf.xml");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(xmlFindTag(f, "Count"), 1);
  EXPECT_STREQ(xmlNextTag(f), "Count");  // the file was set back to the Count line
  EXPECT_EQ(xmlFindTag(f, "/FlightPlan"), 1) << "the search goes on from the current line";
  EXPECT_STREQ(xmlNextTag(f), "/FlightPlan");
  EXPECT_EQ(xmlFindTag(f, "Count"), 0);  // end of file

  rewind(f);
  // Unlike xmlParseTag, this returns everything between the brackets, attributes included.
  EXPECT_STREQ(xmlNextTag(f), "?xml version=\"1.0\"?");
  EXPECT_EQ(xmlNextTagIs(f, "flightplan name=\"Test\""), 1);
  EXPECT_STREQ(xmlReadValue(f, "count"), "12");  // name case ignored
  // A failed peek moves past the line, which is why the next tag read is FPoint; a successful one
  // leaves the line to be read again.
  EXPECT_EQ(xmlPeekTag(f, "Points"), 0);         // "<FPoints" does not begin with it
  EXPECT_STREQ(xmlNextTag(f), "FPoint lat=\"45.5\" lon=\"7.25\"/");  // the line was consumed
  EXPECT_STREQ(xmlReadValue(f, "Name"), "Alpha\n");  // rest of the line, CR LF read as LF
  EXPECT_EQ(xmlNextTagIs(f, "/fpoints"), 1);
  EXPECT_EQ(xmlPeekTag(f, "/FlightPlan"), 1);
  EXPECT_EQ(xmlPeekTag(f, "/Flight"), 1);  // prefix; still not consumed
  EXPECT_STREQ(xmlNextTag(f), "/FlightPlan");
  EXPECT_STREQ(xmlNextTag(f), "");
  EXPECT_EQ(xmlPeekTag(f, "A"), 0);
  EXPECT_STREQ(xmlReadValue(f, nullptr), "");
  fclose(f);
}

// A null name accepts whatever tag the line holds. Names are compared without case here, whereas
// xmlLineHasTag minds case and accepts a prefix, so "FPoint" matches "<FPoints>".
TEST(XmlReaders, LineValueRules) {
  struct Case {
    const char* line;
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"   <Count>12</Count>", "Count", "12"},
      {"   <Count>12</Count>", "count", "12"},
      {"   <Count>12</Count>", "Points", ""},
      {"<Count> \t 12 \t</Count>", nullptr, "12"},
      {"<P id=\"1\">x</P>", "P", ""},  // a tag with attributes is not the plain name
      {"<P id=\"1\">x</P>", nullptr, "x"},
      {"no tag", nullptr, ""},
      {"<open only", nullptr, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(xmlLineValue(c.line, c.name), c.value) << c.line;
  EXPECT_EQ(xmlLineHasTag("     <FPoints>", "FPoint"), 1);
  EXPECT_EQ(xmlLineHasTag("<a><FPoint>", "FPoint"), 1);  // any '<' of the line
  EXPECT_EQ(xmlLineHasTag("FPoint", "FPoint"), 0);
  EXPECT_EQ(xmlLineHasTag("<fpoint>", "FPoint"), 0);
}

TEST(XmlReaders, LongLinesComeInPiecesWithoutOverflow) {
  std::string longLine(3000, 'x');
  // Lines are read in pieces of at most 1023 characters. The long first line must not hide the
  // Count line after it, and "<V>" takes 3 characters of its piece, leaving 1020 of the value.
  FILE* f = fileWith(longLine + "\n<Count>5</Count>\n<V>" + std::string(2000, 'y') + "</V>\n");
  EXPECT_EQ(xmlFindTag(f, "Count"), 1);
  EXPECT_STREQ(xmlReadValue(f, "Count"), "5");
  // The first 1023 characters of the long value line: the value runs to the piece's end.
  EXPECT_EQ(std::string(xmlReadValue(f, "V")), std::string(1020, 'y'));
  fclose(f);
  // A tag split between two pieces is not recognised.
  f = fileWith(std::string(1021, ' ') + "<Count>1</Count>\n");
  // The 1021 spaces leave room for just "<C" in the first piece, so the second begins with
  // "ount>".
  EXPECT_EQ(xmlFindTag(f, "Count"), 0);
  fclose(f);
}

TEST(XmlReadTag, CharacterReaderBracketsHeapAndCuts) {
  FILE* f = fileWith("junk\n\n  <a x=\"1\">text</a>\r\n<b\n c>\n<d>");
  // The second argument keeps the angle brackets, and the third asks for a heap copy that the
  // caller must free.
  char* heap = xmlReadTag(f, 1, 1);
  ASSERT_NE(heap, nullptr);
  EXPECT_STREQ(heap, "<a x=\"1\">");
  free(heap);
  EXPECT_STREQ(xmlReadTag(f, 0, 0), "/a");
  EXPECT_STREQ(xmlReadTag(f, 1, 0), "<b");  // cut at the line break
  EXPECT_STREQ(xmlReadTag(f, 0, 0), "d");   // " c>" stood before the next '<' and is skipped
  EXPECT_EQ(xmlReadTag(f, 1, 1), nullptr);  // end of file
  // At the end of the file the form without a heap copy gives "", where the heap form gives null.
  EXPECT_STREQ(xmlReadTag(f, 1, 0), "");
  fclose(f);
  f = fileWith("<unfinished");
  // Capturing has to begin before the call that reports, and GetCapturedStderr ends it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(xmlReadTag(f, 1, 1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "XML: the file ends inside the tag \"<unfinished\"\n") << "a cut tag is reported";
  fclose(f);
  std::string big = "<" + std::string(5000, 'z') + ">";
  f = fileWith(big);
  heap = xmlReadTag(f, 1, 1);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(std::string(heap), big);  // the buffer grows past 1024
  free(heap);
  fclose(f);
}

// Takes its arguments in the order of xmlReadTag, but returns null at the end even without a heap
// copy, so a loop can tell the end from an empty tag.
TEST(XmlReadTag, ItemReaderGivesNullAtTheEndInBothForms) {
  FILE* f = fileWith("<?xml version=\"1.0\"?>\n<line x1=\"1\"\n y1=\"2\"/>text<a>");
  EXPECT_STREQ(xmlReadItem(f, 1, 0), "<?xml version=\"1.0\"?>");
  EXPECT_STREQ(xmlReadItem(f, 1, 0), "<line x1=\"1\"");  // cut at the line break
  char* heap = xmlReadItem(f, 0, 1);
  ASSERT_NE(heap, nullptr);
  EXPECT_STREQ(heap, "a");  // the rest of the cut tag and the text before '<' are skipped
  free(heap);
  EXPECT_EQ(xmlReadItem(f, 1, 0), nullptr);
  EXPECT_EQ(xmlReadItem(f, 1, 1), nullptr);
  fclose(f);
}
