/*
 * Checks that setUserData fills a coordinate from the class of the same name in a UsrInterface
 * set. Values are entered as text with setValue and converted on the way; fields without a value
 * keep what they had, and a missing class leaves the whole coordinate unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/wcoord.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/tests/support/interface_fakes.h"

TEST(CoordUserData, WCoordTakesTheNonEmptyValuesOfItsClass) {
  UsrInterface set(nullptr, "Radar");
  CInterface* c = addParsedClass(
      set, "WCoord", "double x; //&&\ndouble y; //&&\ndouble z; //&&\nint ctype; //&&\n");
  c->setValue("x", "48.5");
  c->setValue("z", "-12.25");
  // The enum travels as its number in text form: 2 must arrive as WC_LLA, replacing WC_XYZ.
  c->setValue("ctype", "2");
  WCoord w(1.0, 2.0, 3.0, WC_XYZ);
  w.setUserData(&set);
  EXPECT_DOUBLE_EQ(w.x, 48.5);
  EXPECT_DOUBLE_EQ(w.y, 2.0) << "an empty value leaves its field alone";
  EXPECT_DOUBLE_EQ(w.z, -12.25);
  EXPECT_EQ(w.ctype, WC_LLA);
}

TEST(CoordUserData, MissingClassPrintsTheErrorAndChangesNothing) {
  UsrInterface set(nullptr, "Radar");
  addParsedClass(set, "Other", "double x; //&&\n");
  WCoord w(1.0, 2.0, 3.0, WC_XYZ);
  testing::internal::CaptureStdout();
  // The set holds only Other, so both lookups fail, each printing a line with its own type and the
  // set's name.
  w.setUserData(&set);
  Coord2D p{4.0f, 5.0f};
  p.setUserData(&set);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Error WCoord::setUserData() with Radar!\nError Coord2D::setUserData() with Radar!\n");
  EXPECT_DOUBLE_EQ(w.x, 1.0);
  EXPECT_FLOAT_EQ(p.x, 4.0f);
  w.setUserData(nullptr);  // no set: nothing happens
  EXPECT_DOUBLE_EQ(w.x, 1.0);
}

TEST(CoordUserData, Coord2DAndCoord3DUseTheirOwnClasses) {
  UsrInterface set(nullptr, "Panel");
  addParsedClass(set, "Coord2D", "float x; //&&\nfloat y; //&&\n")->setValue("y", "7.5");
  CInterface* c3 = addParsedClass(set, "Coord3D", "float x; //&&\nfloat y; //&&\nfloat z; //&&\n");
  c3->setValue("x", "1");
  c3->setValue("z", "3");
  Coord2D p{0.0f, 0.0f};
  p.setUserData(&set);
  EXPECT_FLOAT_EQ(p.y, 7.5f);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  Coord3D q{9.0f, 9.0f, 9.0f};
  // y was given no value, so its 9 stays between the new 1 and 3.
  q.setUserData(&set);
  EXPECT_FLOAT_EQ(q.x, 1.0f);
  EXPECT_FLOAT_EQ(q.y, 9.0f);
  EXPECT_FLOAT_EQ(q.z, 3.0f);
}
