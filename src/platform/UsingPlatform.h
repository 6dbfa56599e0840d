#pragma once
// The app names the platform's types plainly. The platform keeps them in its own namespace, so that in
// its own files they never meet a system library's names (X11's Window and Screen); platform files never
// include this header.

namespace platform {}

using namespace platform;  // NOLINT(google-global-names-in-headers)
