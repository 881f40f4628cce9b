#pragma once
// The phone's status bar, drawn over the top of the device screen.
#include <QPainter>

#include "platform/native/status-bar.h"
#include "platform/system/device-profile.h"

namespace plat::qt {

// clock is "HH:MM"; the painter draws in device pixels.
void paintStatusBar(QPainter& p, const DeviceProfile& device, StatusBarStyle style,
                    const QString& clock);

}  // namespace plat::qt
