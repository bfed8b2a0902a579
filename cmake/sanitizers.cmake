# GW_SANITIZE builds everything with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; any finding of either ends the process with a failure.

add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# Mesa unloads its GL driver when a display is closed, and with it the only pointers to what
# the driver set up once. LeakSanitizer then reports those blocks at exit, from a module that
# is gone, so no suppression can name it. Preloaded, the driver stays mapped until exit, its
# blocks stay reachable, and every leak that is reported is one to fix. The ASan runtime must
# come first in the preload list when it is a shared library (GCC's), or it refuses to start.
find_file(GW_GL_DRIVER swrast_dri.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
set(GW_TEST_PRELOAD "")
if(GW_GL_DRIVER)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${asan_runtime}" AND EXISTS "${asan_runtime}")
    set(GW_TEST_PRELOAD "${asan_runtime}:")
  endif()
  string(APPEND GW_TEST_PRELOAD "${GW_GL_DRIVER}")
else()
  message(WARNING "No Mesa GL driver found to preload: tests that draw will report its leaks")
endif()
