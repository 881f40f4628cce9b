// Built only by the ladder test, which expects it to fail: a rung never sees the rungs above.
#include "screens/scene-news.h"
