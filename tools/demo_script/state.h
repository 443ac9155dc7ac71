// The state that `dump` prints and `expect` looks into, read from the live objects of the
// demo: its dialogs, the property box and its in-place control, the managers and records.
#pragma once

#include "tools/demo_script/json.h"

namespace demo_script {

class Observer;

// Every key of the state, absent parts null. After the main dialog has closed: no windows,
// the records and items as the dialog held them when it ended, and its result.
Json ReadState(const Observer& observer);

}  // namespace demo_script
