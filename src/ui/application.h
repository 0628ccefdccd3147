#pragma once
// What the program tells the desktop about itself: name, version and the
// desktop entry its windows belong to.

namespace tevaro {

inline constexpr const char* kVersion = "1.00.0002";
inline constexpr const char* kDesktopId = "de.tevaro.Tevaro";

// Before the application object exists.
void describeApplication();

}  // namespace tevaro
