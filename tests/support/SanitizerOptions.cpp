// Built into every test program: AddressSanitizer's tracking of dynamic TLS misreads the TLS
// blocks of Mesa's libraries under Debian 12's glibc, and LeakSanitizer's tracer then crashes
// at exit, depending on the program's memory layout. Off, every other root (stacks, static
// TLS, globals) is still scanned. Compiled in because ctest hands a discovered test only the
// first entry of the ENVIRONMENT list.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
