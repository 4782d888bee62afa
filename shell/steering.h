// Steering a run besides Start and Stop: pause, pond size, redraw rate and help.
#pragma once

#include "platform/toolkit.h"

namespace tw {

void PushButton32_onClick(int self, int event, const platform::Params& params);

// The pond sizes.
void Radio28_onClick(int self, int event, const platform::Params& params);
void Radio29_onClick(int self, int event, const platform::Params& params);
void Radio30_onClick(int self, int event, const platform::Params& params);
void Radio41_onClick(int self, int event, const platform::Params& params);
void Radio76_onClick(int self, int event, const platform::Params& params);
void Group27_onClick(int self, int event, const platform::Params& params);

// Reads the redraw-rate radios into intermittent; the last step of every redraw.
void CheckIntermittent();

void PushButton23_onClick(int self, int event, const platform::Params& params);

}  // namespace tw
