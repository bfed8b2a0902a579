// Generated images: made when first asked for, or ahead on a worker thread in windowed runs.
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace gw {
namespace {

TEST(ImageTextures, AreMadeWhenFirstAskedForUnlessMadeAhead) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        MakeTexturesAhead(ahead);
        // Atomic because the generator may run on a worker while the test goes on. With `ahead`
        // set the worker may already have finished, so the count is checked before the first use
        // only in the other mode.
        std::atomic<int> made = 0;
        std::thread::id maker;
        ImageTexture texture({2, 2}, [&] {
            maker = std::this_thread::get_id();
            ++made;
            Image image(2, 2);
            image.SetPixel(1, 1, {9, 8, 7, 6});
            return image;
        });
        if (!ahead) {
            EXPECT_EQ(made, 0) << "a run that never draws never pays for the pixels";
        }
        EXPECT_EQ(texture.image().Pixel(1, 1), glm::u8vec4(9, 8, 7, 6));
        EXPECT_EQ(texture.image().width, 2);
        EXPECT_EQ(made, 1);
        // The generator runs on another thread just when made ahead.
        EXPECT_EQ(maker != std::this_thread::get_id(), ahead);
    }
    // The mode outlives the texture, so it is put back for later tests.
    MakeTexturesAhead(false);
}

}  // namespace
}  // namespace gw
