// Preloaded into every process of the sanitized test run: shared objects are
// never unloaded. The GL driver is loaded at run time and unloaded when the
// window closes; what it leaves allocated would be reported from an unknown
// module at exit, which no suppression can name. Kept loaded, its frames
// carry the driver's name, which lsan.supp can name, and every other leak
// still counts.
extern "C" int dlclose(void*) { return 0; }
