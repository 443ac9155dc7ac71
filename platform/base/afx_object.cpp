/*
 * Answers run-time type questions by following class records from a class to its bases; an object
 * supplies the starting record through its virtual GetRuntimeClass.
 */
#include "platform/base/afx_object.h"

// CObject has no base, and this null link is what ends the walk in IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass) return FALSE;
  for (const CRuntimeClass* pClass = this; pClass; pClass = pClass->m_pBaseClass)
    if (pClass == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
  return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}
