#pragma once
// The table module's list helpers; they live with the records they merge.
#include "service/list-merge.h"
