/*
 * Holds one error code per thread, so one thread's failure never overwrites another's.
 */
#include "platform/base/last_error.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD dwErrCode) { lastError = dwErrCode; }
