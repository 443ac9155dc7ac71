// Placeholder until the control is written: registers nothing yet.
#include "platform/user/builtin_classes.h"

namespace platform::user {

void RegisterDialogClass() {}

}  // namespace platform::user
