// A library that takes the name of the X RandR client library and has none of its symbols: where
// it is found first, Qt's xcb platform plugin cannot be loaded, and nothing else is touched.
extern "C" void tarnwick_stub() {}
