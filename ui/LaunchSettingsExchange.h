// How the main dialog's controls are bound to LaunchSettings: one line per
// control, visited in this order by the read and by the write.
#ifndef QUENTHRA_UI_LAUNCHSETTINGSEXCHANGE_H
#define QUENTHRA_UI_LAUNCHSETTINGSEXCHANGE_H

#include "frame/DataExchange.h"

struct LaunchSettings;

void ExchangeLaunchSettings(frame::DataExchange& dx, LaunchSettings& settings);

#endif
