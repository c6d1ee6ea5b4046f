// LeakSanitizer's built-in suppressions for sanitizer builds: what the system's
// display and GL libraries keep for the life of the process is theirs, not ours.
// Unused (and harmless) in other builds.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n";
}
