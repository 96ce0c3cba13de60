// The fuzz targets' checks in the ordinary test build: every committed corpus
// file, then a seeded random sweep of generated inputs per target.
//
// The sweep's seed is fixed, so that every run of the suite checks the same
// inputs; VORTELA_SEED gives another one, or "random" a new one each run. A
// failure prints the seed with the input, so that
//   VORTELA_SEED=1234 ctest -R RandomSweep
// replays the run, and the printed bytes can go into the corpus as they are.
#include "tests/fuzz/FuzzCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vortela::fuzz;

struct Target {
    const char* name; // also the corpus folder's name
    Check check;
    Generator generate;
};

// Names the target in GoogleTest's messages instead of dumping its bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

const Target kTargets[] = {
    {"fuzz_parse_operand", checkParseOperand, randomParseOperandInput},
    {"fuzz_format_result", checkFormatResult, randomFormatResultInput},
    {"fuzz_engine", checkEngine, randomEngineInput},
};

constexpr int kSweepInputs = 100'000;

std::string hex(const std::vector<std::uint8_t>& bytes) {
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xf];
    }
    return out;
}

std::uint64_t sweepSeed() {
    const char* given = std::getenv("VORTELA_SEED");
    if (given == nullptr || *given == '\0') {
        return 20261222;
    }
    if (std::string_view(given) == "random") {
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }
    return std::strtoull(given, nullptr, 0);
}

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, CommittedCorpus) {
    const std::filesystem::path folder =
        std::filesystem::path(VORTELA_FUZZ_CORPUS_DIR) / GetParam().name;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus in " << folder;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> input{std::istreambuf_iterator<char>(in), {}};
        const std::string failure = runCheck(GetParam().check, input);
        EXPECT_EQ(failure, "") << file.filename() << " (bytes " << hex(input) << ")";
    }
}

TEST_P(FuzzReplay, RandomSweep) {
    const std::uint64_t seed = sweepSeed();
    std::mt19937_64 random(seed);
    for (int i = 0; i < kSweepInputs; ++i) {
        const std::vector<std::uint8_t> input = GetParam().generate(random);
        const std::string failure = runCheck(GetParam().check, input);
        if (!failure.empty()) {
            FAIL() << failure << "\n  input #" << i << ", bytes " << hex(input)
                   << "\n  replay with VORTELA_SEED=" << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Core, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
