// Built only by the ladder test, which expects it to fail: a screen sees the platform's
// interfaces, never its Qt backend.
#include "platform/qt/backend.h"
