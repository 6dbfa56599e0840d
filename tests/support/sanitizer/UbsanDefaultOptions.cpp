// Linked into every test program: UndefinedBehaviorSanitizer reads these before UBSAN_OPTIONS, so a test
// program run by hand or by a bare ctest, whatever UBSAN_OPTIONS says besides, keeps the suppressions
// the test command uses (tests/ubsan.supp says why each is there).

// The runtime's own name for the hook.
extern "C" const char* __ubsan_default_options();  // NOLINT(bugprone-reserved-identifier)

extern "C" const char* __ubsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "suppressions=" QUILLORA_UBSAN_SUPPRESSIONS;
}
