/*
 * Checks the PNG writer against a separate decoder, stb_image, which must give back the written
 * pixels byte for byte, and checks that empty images and unwritable paths are refused. The decoder
 * is compiled in as static, so its symbols stay local to this translation unit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/PngWriter.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace engine {
namespace {

TEST(PngWriter, RoundTripsPixelsThroughAFile) {
    Image image(5, 3, 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Red varies by column and green by row, so swapped axes or a wrong row stride would
            // show; the last pixel (4, 2) is 200, 200, 7, 251.
            uint8_t* p = image.At(x, y);
            p[0] = uint8_t(x * 50), p[1] = uint8_t(y * 100), p[2] = 7, p[3] = uint8_t(255 - x);
        }
    const std::string path = (std::filesystem::temp_directory_path() / "ps_png_writer_test.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;
    int w = 0, h = 0, c = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &c, 4);
    // Removed before the checks, because a failing ASSERT returns at once and would leave the file
    // behind.
    std::remove(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), back));
    stbi_image_free(back);
}

TEST(PngWriter, RefusesEmptyImagesAndUnwritablePaths) {
    std::string error;
    EXPECT_TRUE(EncodePng(Image()).empty());
    EXPECT_FALSE(WritePng("/tmp/x.png", Image(), &error));
    EXPECT_FALSE(WritePng("/nonexistent/dir/x.png", Image(2, 2, 3), &error));
    EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
