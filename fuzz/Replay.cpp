// Feeds every input of a fuzz target's corpus to the target, as libFuzzer
// would: each must come back without a crash, a sanitizer report or an
// uncaught exception.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// ZOZIZ_FUZZ_SUITE names the suite after the target: FuzzCorpus_<name>.
TEST(ZOZIZ_FUZZ_SUITE, EveryInputIsHandled)
{
    const std::filesystem::path corpus = ZOZIZ_FUZZ_CORPUS;
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << corpus;
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream in(input, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), 0);
    }
}

}  // namespace
