/*
 * Maps the pixel rows behind a file's header into an SDL surface, and checks their layout, that
 * writes stay in memory, and that unusable input yields null. Each test gets a freshly written
 * file, opened read-only, in its own scratch folder.
 */
#include "engine/sdl/sdl_handles.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "sdl_test_support.hpp"

namespace ck {
namespace {

class MapFileSurfaceTest : public ::testing::Test {
protected:
    // A header of 12 bytes, then 2 x 3 pixels whose bytes count up from 0.
    void SetUp() override {
        std::string bytes(kHeader, 'h');
        // 24 bytes valued 0 to 23, so a wrong offset or row order shows up as a wrong value.
        for (int i = 0; i < 2 * 3 * 4; ++i) bytes.push_back(static_cast<char>(i));
        test::writeFile(file_, bytes);
        fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override { ::close(fd_); }

    [[nodiscard]] std::string fileBytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static constexpr std::size_t kHeader = 12;
    test::TempDir dir_;
    // Built from dir_, so it must stay declared after it.
    std::filesystem::path file_ = dir_ / "pixels";
    int fd_ = -1;
};

TEST_F(MapFileSurfaceTest, ThePixelsAreTheFilesRowsAfterItsHeaderAndStayItsOwn) {
    SurfacePtr surface = mapFileSurface(fd_, kHeader, 2, 3, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 2);
    EXPECT_EQ(surface->h, 3);
    // 2 pixels of 4 bytes, with no padding between rows.
    EXPECT_EQ(surface->pitch, 8);
    const auto* pixels = static_cast<unsigned char*>(surface->pixels);
    for (int i = 0; i < 2 * 3 * 4; ++i) ASSERT_EQ(pixels[i], i) << "byte " << i;

    const std::string before = fileBytes();
    // Overwrites the first row; rereading the file by path shows whether the write got through.
    std::memset(surface->pixels, 0xff, 8);
    EXPECT_EQ(fileBytes(), before) << "a write into the pixels reached the file";
    surface.reset();
    // Mapping again works only if releasing the first surface left fd_ open.
    EXPECT_EQ(mapFileSurface(fd_, kHeader, 2, 3, SDL_PIXELFORMAT_ARGB8888)->pitch, 8) << "mapped again";
}

TEST_F(MapFileSurfaceTest, NothingToMapGivesNoSurface) {
    EXPECT_EQ(mapFileSurface(-1, kHeader, 2, 3, SDL_PIXELFORMAT_ARGB8888), nullptr);
    EXPECT_EQ(mapFileSurface(fd_, kHeader, 0, 3, SDL_PIXELFORMAT_ARGB8888), nullptr);
    EXPECT_EQ(mapFileSurface(fd_, kHeader, 2, 3, SDL_PIXELFORMAT_RGB24), nullptr) << "3 bytes a pixel";
}

}  // namespace
}  // namespace ck
