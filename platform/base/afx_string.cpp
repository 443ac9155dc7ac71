/*
 * Carries out the string operations on a single CompactString, which owns the bytes and their
 * terminating null. Indexes and counts arrive as int and are checked or clamped before the cast to
 * std::size_t, where a negative value would become a huge one. Substrings all end in the
 * two-argument Mid, formatting in FormatV and the comparison operators in one strcmp helper. After
 * writing through GetBuffer, ReleaseBuffer must run before the length means anything again.
 */
#include "platform/base/afx_string.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/chartypes.h"
#include "platform/base/string_resources.h"

namespace {

LPCTSTR orEmpty(LPCTSTR lpsz) { return lpsz ? lpsz : ""; }

// The range from \t to \r is codes 9 to 13. No byte of a multi-byte UTF-8 character matches, so
// trimming cannot split one.
bool isAsciiSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

}  // namespace

CString::CString(LPCTSTR lpch, int nLength) {
  if (lpch && nLength > 0) m_str.assign(lpch, static_cast<std::size_t>(nLength));
}

CString::CString(TCHAR ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<std::size_t>(nRepeat), ch);
}

CString& CString::operator=(TCHAR ch) {
  m_str.assign(1, ch);
  return *this;
}

TCHAR CString::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetLength() ? m_str[static_cast<std::size_t>(nIndex)] : '\0';
}

void CString::SetAt(int nIndex, TCHAR ch) {
  if (nIndex >= 0 && nIndex < GetLength()) m_str[static_cast<std::size_t>(nIndex)] = ch;
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  const int nLength = GetLength();
  // nFirst is clamped first so that nLength - nFirst cannot be negative; nCount is then held to
  // that remainder, which avoids a sum that could overflow. On "hello", Mid(3, 10) cuts nCount to
  // 2 and gives "lo".
  nFirst = std::clamp(nFirst, 0, nLength);
  nCount = std::clamp(nCount, 0, nLength - nFirst);
  CString result;
  result.m_str.assign(m_str.data() + nFirst, static_cast<std::size_t>(nCount));
  return result;
}

CString CString::Right(int nCount) const {
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

int CString::Compare(LPCTSTR lpsz) const { return std::strcmp(m_str.c_str(), orEmpty(lpsz)); }

int CString::CompareNoCase(LPCTSTR lpsz) const {
  // _mbsicmp answers a null argument with _NLSCMPERROR, a positive number that would read as
  // "greater"; orEmpty keeps null from reaching it.
  return _mbsicmp(reinterpret_cast<const unsigned char*>(m_str.c_str()),
                  reinterpret_cast<const unsigned char*>(orEmpty(lpsz)));
}

CString& CString::operator+=(const CString& string) {
  // Copying by size keeps null bytes inside the text, where the LPCTSTR overload stops at the
  // first one.
  m_str.append(string.m_str.data(), string.m_str.size());
  return *this;
}

CString& CString::operator+=(LPCTSTR lpsz) {
  m_str.append(orEmpty(lpsz));
  return *this;
}

CString& CString::operator+=(TCHAR ch) {
  m_str.push_back(ch);
  return *this;
}

void CString::Format(LPCTSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatV(lpszFormat, args);
  va_end(args);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList) {
  if (!lpszFormat) {
    m_str.clear();
    return;
  }
  va_list measure;
  // Measuring uses up the argument list it reads, so it works on a copy and leaves argList for the
  // second pass.
  va_copy(measure, argList);
  const int nLength = std::vsnprintf(nullptr, 0, lpszFormat, measure);
  va_end(measure);
  if (nLength <= 0) {
    m_str.clear();
    return;
  }
  // The arguments may point into this string, so format into a fresh one.
  std::string text(static_cast<std::size_t>(nLength), '\0');
  std::vsnprintf(text.data(), text.size() + 1, lpszFormat, argList);
  m_str.assign(text.data(), text.size());
}

BOOL CString::LoadString(UINT nID) {
  LPCTSTR text = nullptr;
  // A size of 0 asks for a pointer to the resource text instead of a copy, so the address of text
  // goes in as the buffer. The :: is needed because the member LoadString hides the global
  // function.
  const int nLength = ::LoadString(nullptr, nID, reinterpret_cast<LPTSTR>(&text), 0);
  if (nLength <= 0 || !text) {
    m_str.clear();
    return FALSE;
  }
  m_str.assign(text, static_cast<std::size_t>(nLength));
  return TRUE;
}

LPTSTR CString::GetBuffer(int nMinBufLength) {
  // Growing pads with nulls and counts them in the length: "abc" after GetBuffer(10) has length 10
  // until ReleaseBuffer() measures up to the first null and restores 3.
  if (nMinBufLength > GetLength()) m_str.resize(static_cast<std::size_t>(nMinBufLength));
  return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(static_cast<std::size_t>(std::max(nNewLength, 0)));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0)
    m_str.resize(std::strlen(m_str.c_str()));
  else if (nNewLength < GetLength())
    m_str.resize(static_cast<std::size_t>(nNewLength));
}

int CString::Find(TCHAR ch, int nStart) const {
  if (nStart < 0 || nStart >= GetLength()) return -1;
  const std::size_t pos = m_str.find(ch, static_cast<std::size_t>(nStart));
  return pos == platform::CompactString::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const {
  // nStart may equal the length here, unlike in the search for one character, so an empty lpszSub
  // is found at the very end: Find("", 3) in "abc" gives 3.
  if (!lpszSub || nStart < 0 || nStart > GetLength()) return -1;
  const std::size_t pos = m_str.find(lpszSub, static_cast<std::size_t>(nStart));
  return pos == platform::CompactString::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(TCHAR ch) const {
  const std::size_t pos = m_str.rfind(ch);
  return pos == platform::CompactString::npos ? -1 : static_cast<int>(pos);
}

void CString::MakeUpper() {
  for (char& ch : m_str)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
}

void CString::MakeLower() {
  for (char& ch : m_str)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
}

void CString::TrimLeft() {
  m_str.erase(0, static_cast<std::size_t>(std::find_if_not(m_str.begin(), m_str.end(), isAsciiSpace) - m_str.begin()));
}

// When the text is nothing but chTarget the search gives npos, which erase takes as a count and
// cuts to the whole text.
void CString::TrimLeft(TCHAR chTarget) { m_str.erase(0, m_str.find_first_not_of(chTarget)); }

void CString::TrimLeft(LPCTSTR lpszTargets) {
  if (lpszTargets) m_str.erase(0, m_str.find_first_not_of(lpszTargets));
}

void CString::TrimRight() {
  // base() of the reverse iterator is one past the last byte kept: index 2 for "ab" followed by
  // spaces, and 0 when all is space.
  m_str.erase(
      static_cast<std::size_t>(std::find_if_not(m_str.rbegin(), m_str.rend(), isAsciiSpace).base() - m_str.begin()));
}

void CString::TrimRight(TCHAR chTarget) {
  const std::size_t last = m_str.find_last_not_of(chTarget);
  m_str.erase(last == platform::CompactString::npos ? 0 : last + 1);
}

void CString::TrimRight(LPCTSTR lpszTargets) {
  if (!lpszTargets) return;
  const std::size_t last = m_str.find_last_not_of(lpszTargets);
  m_str.erase(last == platform::CompactString::npos ? 0 : last + 1);
}

CString operator+(const CString& string1, const CString& string2) {
  CString result(string1);
  result += string2;
  return result;
}

CString operator+(const CString& string, LPCTSTR lpsz) {
  CString result(string);
  result += lpsz;
  return result;
}

CString operator+(LPCTSTR lpsz, const CString& string) {
  CString result(orEmpty(lpsz));
  result += string;
  return result;
}

CString operator+(const CString& string, TCHAR ch) {
  CString result(string);
  result += ch;
  return result;
}

CString operator+(TCHAR ch, const CString& string) {
  CString result(ch);
  result += string;
  return result;
}

namespace {
// strcmp stops at the first null byte, so texts that differ only after one compare equal even if
// their lengths differ.
int compare(LPCTSTR s1, LPCTSTR s2) { return std::strcmp(orEmpty(s1), orEmpty(s2)); }
}  // namespace

// A CString reaches compare through operator LPCTSTR. Each operator has three forms so that a
// literal on either side matches exactly and no temporary CString is built.
bool operator==(const CString& s1, const CString& s2) { return compare(s1, s2) == 0; }
bool operator==(const CString& s1, LPCTSTR s2) { return compare(s1, s2) == 0; }
bool operator==(LPCTSTR s1, const CString& s2) { return compare(s1, s2) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return compare(s1, s2) != 0; }
bool operator!=(const CString& s1, LPCTSTR s2) { return compare(s1, s2) != 0; }
bool operator!=(LPCTSTR s1, const CString& s2) { return compare(s1, s2) != 0; }
bool operator<(const CString& s1, const CString& s2) { return compare(s1, s2) < 0; }
bool operator<(const CString& s1, LPCTSTR s2) { return compare(s1, s2) < 0; }
bool operator<(LPCTSTR s1, const CString& s2) { return compare(s1, s2) < 0; }
bool operator>(const CString& s1, const CString& s2) { return compare(s1, s2) > 0; }
bool operator>(const CString& s1, LPCTSTR s2) { return compare(s1, s2) > 0; }
bool operator>(LPCTSTR s1, const CString& s2) { return compare(s1, s2) > 0; }
bool operator<=(const CString& s1, const CString& s2) { return compare(s1, s2) <= 0; }
bool operator<=(const CString& s1, LPCTSTR s2) { return compare(s1, s2) <= 0; }
bool operator<=(LPCTSTR s1, const CString& s2) { return compare(s1, s2) <= 0; }
bool operator>=(const CString& s1, const CString& s2) { return compare(s1, s2) >= 0; }
bool operator>=(const CString& s1, LPCTSTR s2) { return compare(s1, s2) >= 0; }
bool operator>=(LPCTSTR s1, const CString& s2) { return compare(s1, s2) >= 0; }
