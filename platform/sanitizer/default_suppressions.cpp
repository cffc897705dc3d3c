// Compiled into every program that links the platform layer, in the sanitizer builds only: the reports
// that belong to the system libraries behind the layer, not to this code. The checks of our own code
// stay on.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// Memory that libraries keep for the life of the process: fontconfig's configuration and font caches,
// the video and audio drivers' globals.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libfluidsynth.so\n"
           "leak:libglib-2.0.so\n";
}

// Synchronisation that the thread checker cannot see: pango loads fonts on a worker thread of its own
// through uninstrumented fontconfig calls, FluidSynth loads sound fonts on OpenMP threads, and Mesa's
// software rasteriser runs worker threads of its own.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig\n"
           "race:libpango\n"
           "race:libglib\n"
           "race:libharfbuzz\n"
           "called_from_lib:libgomp.so.1\n"
           "race:libgomp.so.1\n"
           "race:swrast_dri.so\n"
           "race:libgallium\n";
}

#endif
