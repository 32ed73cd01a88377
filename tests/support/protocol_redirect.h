// Addresses the program opens, caught by the test helper instead of a browser or mail program.
#pragma once

namespace lt {

// The shell opens addresses through their protocol's command: points the
// protocol ("https", "mailto") at the test helper, whose window title then
// shows the address opened.
bool RedirectProtocol(const char* protocol);

}  // namespace lt
