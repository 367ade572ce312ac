#pragma once

// The entry routine: creates the shared lists and the application object and
// runs it on the back end already installed. Returns the process exit code.
int RunGame();
