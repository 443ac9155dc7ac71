// CString: the class library's string, a value type holding UTF-8 text. Lengths and indexes
// count bytes.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/base/compact_string.h"
#include "platform/base/wintypes.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  // A null pointer gives an empty string; MAKEINTRESOURCE(id) loads string resource id.
  CString(LPCTSTR lpsz) {
    if (lpsz == nullptr) return;
    if (IS_INTRESOURCE(lpsz))
      LoadString(LOWORD(lpsz));
    else
      m_str.assign(lpsz);
  }
  CString(LPCTSTR lpch, int nLength);
  explicit CString(TCHAR ch, int nRepeat = 1);
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  // The source may point into this string's own text; assign copes with the overlap.
  CString& operator=(LPCTSTR lpsz) {
    m_str.assign(lpsz != nullptr ? lpsz : "");
    return *this;
  }
  CString& operator=(TCHAR ch);

  operator LPCTSTR() const { return m_str.c_str(); }

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  // The byte at nIndex; 0 for an index outside the string.
  TCHAR GetAt(int nIndex) const;
  TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, TCHAR ch);

  // Substrings; counts and positions out of range are clamped to the string.
  CString Left(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Right(int nCount) const;

  int Compare(LPCTSTR lpsz) const;
  int CompareNoCase(LPCTSTR lpsz) const;

  CString& operator+=(const CString& string);
  CString& operator+=(LPCTSTR lpsz);
  CString& operator+=(TCHAR ch);

  void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCTSTR lpszFormat, va_list argList) __attribute__((format(printf, 2, 0)));
  // Loads string resource nID; FALSE (and an empty string) when there is none.
  BOOL LoadString(UINT nID);

  // A writable buffer of at least nMinBufLength bytes plus a terminating null, holding the
  // current text; ReleaseBuffer ends the writing, taking the length up to the first null
  // (nNewLength -1) or the given length.
  LPTSTR GetBuffer(int nMinBufLength);
  LPTSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

  // Positions of the first (or last) occurrence, or -1.
  int Find(TCHAR ch) const { return Find(ch, 0); }
  int Find(LPCTSTR lpszSub) const { return Find(lpszSub, 0); }
  int Find(TCHAR ch, int nStart) const;
  int Find(LPCTSTR lpszSub, int nStart) const;
  int ReverseFind(TCHAR ch) const;

  // Case changes and trimming work on ASCII; other bytes of UTF-8 text are left alone.
  void MakeUpper();
  void MakeLower();
  void TrimLeft();
  void TrimLeft(TCHAR chTarget);
  void TrimLeft(LPCTSTR lpszTargets);
  void TrimRight();
  void TrimRight(TCHAR chTarget);
  void TrimRight(LPCTSTR lpszTargets);

 private:
  platform::CompactString m_str;  // three words: short texts need no allocation
};

CString operator+(const CString& string1, const CString& string2);
CString operator+(const CString& string, LPCTSTR lpsz);
CString operator+(LPCTSTR lpsz, const CString& string);
CString operator+(const CString& string, TCHAR ch);
CString operator+(TCHAR ch, const CString& string);

// Comparisons are by bytes; a null pointer compares as an empty string.
bool operator==(const CString& s1, const CString& s2);
bool operator==(const CString& s1, LPCTSTR s2);
bool operator==(LPCTSTR s1, const CString& s2);
bool operator!=(const CString& s1, const CString& s2);
bool operator!=(const CString& s1, LPCTSTR s2);
bool operator!=(LPCTSTR s1, const CString& s2);
bool operator<(const CString& s1, const CString& s2);
bool operator<(const CString& s1, LPCTSTR s2);
bool operator<(LPCTSTR s1, const CString& s2);
bool operator>(const CString& s1, const CString& s2);
bool operator>(const CString& s1, LPCTSTR s2);
bool operator>(LPCTSTR s1, const CString& s2);
bool operator<=(const CString& s1, const CString& s2);
bool operator<=(const CString& s1, LPCTSTR s2);
bool operator<=(LPCTSTR s1, const CString& s2);
bool operator>=(const CString& s1, const CString& s2);
bool operator>=(const CString& s1, LPCTSTR s2);
bool operator>=(LPCTSTR s1, const CString& s2);
