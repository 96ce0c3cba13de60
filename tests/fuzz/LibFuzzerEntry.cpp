// libFuzzer's entry for one check; the build names the check in
// VORTELA_FUZZ_CHECK (vortela::fuzz::checkEngine for fuzz_engine). A broken
// rule aborts, so that libFuzzer keeps the input as a crash.
#include "tests/fuzz/FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = vortela::fuzz::runCheck(VORTELA_FUZZ_CHECK, {data, size});
    if (!failure.empty()) {
        std::fprintf(stderr, "check failed: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
