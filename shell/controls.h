// The ids of the main window, its two child windows and its 40 controls, set once at start-up.
#pragma once

namespace tw {

extern int Window1, CWindow2, CWindow67;
extern int PushButton8, PushButton23, PushButton32;
extern int GroupShow, Group27;
extern int Radio43, Radio44, Radio45, Radio46, Radio47, Radio48, Radio49, Radio50, Radio51, Radio52, Radio53;
extern int Radio28, Radio29, Radio30, Radio41, Radio76;
extern int LText6, LText4, LText5, LText9, LText10, LText39, LText36, LText38, LText74;
extern int CheckBox73, CheckBox37;
extern int LTextPBreedAge, LTextABreedAge, LTextPMaxAge, LTextAMaxAge;
extern int Bitmap69, Bitmap70, Bitmap71, Bitmap72;

// Makes the main window with its children and controls, still hidden.
void CreateControls();

}  // namespace tw
