#pragma once

// The program's version: the project's release number, and the commit it was built from when
// the build had a git checkout to ask ("1.0.0 (commit 4714316a1b2c, with changes)"). Written by
// the build (app/version.cmake), so a new commit needs no reconfigure.
const char* BoltfallVersion();
