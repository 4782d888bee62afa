// The sweeping graph of the four average ages, one column per redraw, in an off-screen bitmap
// shown on the graph strip.
#pragma once

#include "platform/dib.h"
#include "platform/toolkit.h"

namespace tw {

// A new bitmap of the control's client size, cleared to black and shown at once; nullptr when it
// cannot be made.
platform::DibPtr CreateBitmap(int id);
// Draws the column at curX from the census of the last redraw and advances the sweep.
void AddGraphColumn();
// Plots a percentage, clamped into 1..100, in column curX.
void SetGraph(platform::DibColour color, double y);
double InRange(double n, double lo, double hi);
void DrawLineDib(const platform::DibPtr& dib, platform::DibColour color, int x, int y, int x1, int y1);
void CWindow67_onPaint(int self, int event, const platform::Params& params);

}  // namespace tw
