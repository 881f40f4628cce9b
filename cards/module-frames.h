#pragma once
// The card builders, one header each in this folder, gathered here. A builder takes the
// controls' environment (toolkit/environment.h), one item as the service delivers it and
// its options, and returns a new group sized to its content, which the screen places and
// owns. Buttons inside a list hand their touch to its scroll view (toolkit/scroll-handoff.h).
#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "toolkit/environment.h"
