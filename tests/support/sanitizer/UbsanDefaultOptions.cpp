// Linked into every test program: UndefinedBehaviorSanitizer reads these before UBSAN_OPTIONS, so a test
// program run by hand or by a bare ctest, whatever UBSAN_OPTIONS says besides, keeps the suppressions
// the test command uses (tests/ubsan.supp says why each is there).

extern "C" const char* __ubsan_default_options();

extern "C" const char* __ubsan_default_options() { return "suppressions=" QUILLORA_UBSAN_SUPPRESSIONS; }
