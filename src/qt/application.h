#pragma once
// What the program tells the desktop about itself: name, version and the
// desktop entry its windows belong to.

namespace tevaro {

// Before the application object exists.
void describeApplication();

}  // namespace tevaro
