/*
 * Checks CString and the string table lookup behind LoadString. The tests cover construction,
 * substrings, comparison, joining, formatting, direct buffer access and searching, with null
 * pointers, out-of-range arguments and text taken from the string itself as the recurring edge
 * cases. Text is UTF-8 and lengths count bytes. String resources must be registered before they
 * are loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/afx_string.h"
#include "platform/base/string_resources.h"

namespace {

TEST(CStringTest, ConstructionAndAssignment) {
  // A null pointer is taken as an empty string, here and in the assignment and += cases further
  // on.
  EXPECT_TRUE(CString(static_cast<LPCTSTR>(nullptr)).IsEmpty());
  EXPECT_STREQ(CString('x', 3), "xxx");
  EXPECT_TRUE(CString('x', -1).IsEmpty());
  EXPECT_STREQ(CString("abcdef", 3), "abc");

  CString s("hello");
  CString moved(std::move(s));
  EXPECT_STREQ(moved, "hello");
  CString copy;
  copy = moved;
  // The source lies inside the buffer being replaced, so it must not be overwritten or freed
  // before it is copied.
  copy = static_cast<LPCTSTR>(copy) + 1;  // assignment from its own text
  EXPECT_STREQ(copy, "ello");
  copy = 'q';
  EXPECT_EQ(copy.GetLength(), 1);
  copy = static_cast<LPCTSTR>(nullptr);
  EXPECT_TRUE(copy.IsEmpty());

  CString text("\xC3\xA4x");  // UTF-8: lengths and indexes count bytes
  EXPECT_EQ(text.GetLength(), 3);
  EXPECT_EQ(text[2], 'x');
  // GetAt answers a null character for the index just past the end and for a negative one.
  EXPECT_EQ(text.GetAt(3), '\0');
  EXPECT_EQ(text.GetAt(-1), '\0');
  text.Empty();
  EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, SubstringsClampTheirArguments) {
  const CString s("abcdef");
  struct Case {
    CString actual;
    const char* expected;
  };
  // Mid cuts a negative start to 0 without shortening the count, so Mid(-2, 3) is "abc". The
  // largest count must not overflow when it is added to the start.
  const Case cases[] = {
      {s.Left(2), "ab"},       {s.Left(0), ""},       {s.Left(-3), ""},
      {s.Left(99), "abcdef"},  {s.Right(2), "ef"},    {s.Right(-1), ""},
      {s.Right(99), "abcdef"}, {s.Mid(2), "cdef"},    {s.Mid(2, 3), "cde"},
      {s.Mid(4, 10), "ef"},    {s.Mid(-2, 3), "abc"}, {s.Mid(6), ""},
      {s.Mid(9, 2), ""},       {s.Mid(1, -1), ""},    {s.Mid(0, 0x7fffffff), "abcdef"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

TEST(CStringTest, ComparisonsOnBothSides) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {{"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "abc", 1}, {"", "a", -1}, {"ab", "abc", -1}};
  for (const Case& c : cases) {
    const CString a(c.a), b(c.b);
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    // The operators are tried with a CString on both sides and with a plain string on either side,
    // since these can be separate overloads.
    EXPECT_EQ(a == b, c.sign == 0);
    EXPECT_EQ(a == c.b, c.sign == 0);
    EXPECT_EQ(c.a == b, c.sign == 0);
    EXPECT_EQ(a != b, c.sign != 0);
    EXPECT_EQ(a != c.b, c.sign != 0);
    EXPECT_EQ(c.a != b, c.sign != 0);
    EXPECT_EQ(a < b, c.sign < 0);
    EXPECT_EQ(a < c.b, c.sign < 0);
    EXPECT_EQ(c.a < b, c.sign < 0);
    EXPECT_EQ(a.Compare(c.b) < 0, c.sign < 0);
    EXPECT_EQ(a.Compare(c.b) > 0, c.sign > 0);
  }
  EXPECT_TRUE(CString() == static_cast<LPCTSTR>(nullptr));
  EXPECT_EQ(CString("Hello").CompareNoCase("hELLO"), 0);
  EXPECT_EQ(CString("\xC3\x84rger").CompareNoCase("\xC3\xA4RGER"), 0);  // Ärger, äRGER
  EXPECT_LT(CString("apple").CompareNoCase("Banana"), 0);
  EXPECT_NE(CString("abc").Compare("ABC"), 0);
}

TEST(CStringTest, Concatenation) {
  CString s("ab");
  s += CString("cd");
  s += "ef";
  s += 'g';
  s += static_cast<LPCTSTR>(nullptr);
  EXPECT_STREQ(s, "abcdefg");
  // Appending a string to itself may move its buffer while that buffer is still the source.
  s += s;
  EXPECT_STREQ(s, "abcdefgabcdefg");
  EXPECT_STREQ(CString("x") + CString("y"), "xy");
  EXPECT_STREQ(CString("x") + "y", "xy");
  EXPECT_STREQ("x" + CString("y"), "xy");
  EXPECT_STREQ(CString("x") + 'y', "xy");
  EXPECT_STREQ('x' + CString("y"), "xy");
}

TEST(CStringTest, FormatAnyLength) {
  CString s;
  s.Format("%d-%s-%.2f", 42, "x", 1.5);
  EXPECT_STREQ(s, "42-x-1.50");

  const std::string big(100000, 'z');
  s.Format("<%s>%d", big.c_str(), 7);
  // 100000 letters plus the two brackets and the digit.
  EXPECT_EQ(s.GetLength(), 100003);
  EXPECT_EQ(s.Right(3), "z>7");

  // The string's own text as an argument.
  s = "abc";
  // The arguments point into the string that receives the result, so it must be kept until
  // formatting is done.
  s.Format("%s%s", static_cast<LPCTSTR>(s), static_cast<LPCTSTR>(s));
  EXPECT_STREQ(s, "abcabc");
}

TEST(CStringTest, LoadStringFromTheStringTable) {
  platform::RegisterStringResource(64001, "&About \xC3\xA9t\xC3\xA9...");
  CString s("stale");
  // A failed load empties the string, so the old text is not mistaken for the resource.
  EXPECT_FALSE(s.LoadString(64000));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.LoadString(64001));
  EXPECT_STREQ(s, "&About \xC3\xA9t\xC3\xA9...");
  EXPECT_STREQ(CString(MAKEINTRESOURCE(64001)), "&About \xC3\xA9t\xC3\xA9...");

  // The API copies what fits, without splitting a character, and always ends with a null.
  char buffer[10];
  std::memset(buffer, '#', sizeof buffer);
  // The text up to the first é takes 9 bytes, which with the null just fills 10. With a size of 9
  // there is room for 8, which would cut the é in half, so copying stops after 7.
  EXPECT_EQ(LoadString(nullptr, 64001, buffer, 10), 9);
  EXPECT_STREQ(buffer, "&About \xC3\xA9");
  EXPECT_EQ(LoadString(nullptr, 64001, buffer, 9), 7);
  EXPECT_STREQ(buffer, "&About ");
  EXPECT_EQ(LoadString(nullptr, 64000, buffer, 9), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(LoadString(nullptr, 64001, nullptr, 9), 0);
  LPCTSTR direct = nullptr;
  // With size 0 nothing is copied. The buffer argument is then the address of a pointer, which is
  // set to the stored text, and the full length of 15 bytes is returned.
  EXPECT_EQ(LoadString(nullptr, 64001, reinterpret_cast<LPTSTR>(&direct), 0), 15);
  EXPECT_STREQ(direct, "&About \xC3\xA9t\xC3\xA9...");
}

TEST(CStringTest, BufferAccess) {
  CString s("ab");
  char* p = s.GetBuffer(10);
  EXPECT_STREQ(p, "ab");
  std::strcpy(p, "written");
  // Writing through the pointer does not update the length. ReleaseBuffer without an argument
  // finds it again from the terminating null, and with one it cuts the text there.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 7);
  EXPECT_STREQ(s, "written");
  s.GetBuffer(0);
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "wri");
  s.ReleaseBuffer(50);
  EXPECT_STREQ(s, "wri");
  // memcpy writes no terminating null, so the one after the two bytes has to come from the string.
  std::memcpy(s.GetBufferSetLength(2), "xy", 2);
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "xy");
}

TEST(CStringTest, FindCaseAndTrim) {
  const CString s("a,b,,c");
  EXPECT_EQ(s.Find(','), 1);
  EXPECT_EQ(s.Find(',', 2), 3);
  EXPECT_EQ(s.Find(",,"), 3);
  EXPECT_EQ(s.Find('z'), -1);
  // The text is 6 bytes long, so a search from 6 has nothing left to look at.
  EXPECT_EQ(s.Find(',', 6), -1);
  EXPECT_EQ(s.Find(',', -1), -1);
  EXPECT_EQ(s.Find(static_cast<LPCTSTR>(nullptr)), -1);
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(s.ReverseFind(','), 4);

  CString mixed("Data Typ \xC3\xA4");
  mixed.MakeUpper();
  // Changing case leaves ä alone in both directions, unlike CompareNoCase, which treats Ä and ä as
  // equal.
  EXPECT_STREQ(mixed, "DATA TYP \xC3\xA4");
  mixed.MakeLower();
  EXPECT_STREQ(mixed, "data typ \xC3\xA4");

  CString padded(" \t value \r\n");
  padded.TrimLeft();
  EXPECT_STREQ(padded, "value \r\n");
  padded.TrimRight();
  EXPECT_STREQ(padded, "value");
  CString blank("   ");
  blank.TrimRight();
  EXPECT_TRUE(blank.IsEmpty());
  CString dots("..x..");
  dots.TrimLeft('.');
  // Given a string, the trim functions treat it as a set of characters and not as a prefix or
  // suffix.
  dots.TrimRight(".");
  EXPECT_STREQ(dots, "x");
}

}  // namespace

// Texts on both sides of the length a string keeps without allocating (14 bytes), copied,
// moved, appended to themselves and assigned from their own tails, and a buffer grown
// past that length.
TEST(CStringTest, ShortAndLongTextsAndSelfReferences) {
  for (int n : {0, 1, 2, 3, 4, 7, 8, 13, 14, 15, 22, 23, 40, 300}) {
    SCOPED_TRACE(n);
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    CString s(text.c_str());
    EXPECT_EQ(s.GetLength(), n);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(s)), text);
    CString copy(s);
    CString moved(std::move(copy));
    // The string that was moved from must still accept a new value.
    copy = moved;
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(copy)), text);
    s += s;
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(s)), text + text);
    // For n = 8 the doubled text has 16 bytes and the tail from 4 has 12, so the assignment goes
    // from a long text back to a short one.
    s = static_cast<LPCTSTR>(s) + n / 2;
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(s)), (text + text).substr(static_cast<std::size_t>(n / 2)));
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    s += 'x';
    EXPECT_STREQ(s, "x");
  }
  CString b("short");
  std::strcpy(b.GetBuffer(40), "a text longer than twenty-two bytes");
  b.ReleaseBuffer();
  EXPECT_STREQ(b, "a text longer than twenty-two bytes");
  b.TrimLeft("a ");
  // Strips "bytes" and the space before it, and stops at the "o" of "two", which is not in the
  // set.
  b.TrimRight("setyb ");
  EXPECT_STREQ(b, "text longer than twenty-two");
  EXPECT_EQ(b.Find("twenty"), 17);
}
