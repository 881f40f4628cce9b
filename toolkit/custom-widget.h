#pragma once
// The module of controls particular to this app's content, one header each.
#include "toolkit/lyric-button.h"
#include "toolkit/segmented-control.h"
#include "toolkit/share-button.h"
#include "toolkit/tap-button.h"
