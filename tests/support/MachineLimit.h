#pragma once
// A test that the machine does not let run (it needs root, user namespaces or /dev/fuse) skips
// with this before its reason: test.sh lists such skips but, unlike a missing tool that
// setup.sh installs, does not fail the run for them.

inline constexpr char kNotAllowedHere[] = "not allowed on this machine: ";
