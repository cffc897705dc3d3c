// Linked into the test programs of the AddressSanitizer build only. The graphics drivers that SDL and
// EGL load keep memory for the life of the process and are unloaded at shutdown, after which the leak
// checker can no longer tell whose memory it is. Keeping every library loaded lets the suppression file
// name the driver instead of hiding all unattributed leaks.
extern "C" int dlclose(void*) {
    return 0;
}
