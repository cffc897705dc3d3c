// Sanitizer reports that belong to the text libraries, not to this code. fontconfig keeps its
// configuration and font caches for the life of the process and never frees them, and pango loads
// fonts on a worker thread of its own through uninstrumented fontconfig calls; without these, the
// sanitizer builds would fail every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig\nrace:libpango\nrace:libglib\nrace:libharfbuzz\n";
}
