#pragma once
// The module of the app's own controls, one header each; each takes one options record and
// returns a group whose origin is its centre.
#include "toolkit/arrow-button.h"
#include "toolkit/button-old.h"
#include "toolkit/button.h"
#include "toolkit/grid.h"
#include "toolkit/progress-bar.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
