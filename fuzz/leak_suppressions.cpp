// fontconfig keeps pieces of its parsed configuration without a reference to them, which the
// leak checker would report; they are the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
