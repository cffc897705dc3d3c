// What the sanitizers are told to leave alone in the platform tests: reports from inside the system's
// own libraries, which the tests load but the project does not build.

#if defined(__SANITIZE_THREAD__)
// Mesa's GL drivers synchronise their shader-cache and worker threads with barriers that the thread
// sanitizer does not model.
extern "C" const char* __tsan_default_suppressions() {
    return "race:_dri.so\n"
           "race:libgallium\n"
           "race:libLLVM\n";
}
#endif
