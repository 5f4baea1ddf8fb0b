# Cross build for 64-bit ARM Linux with Debian's cross toolchain and its multi-arch :arm64
# libraries (scripts/cross-arm64). Clang is the default, as on Android; -DCK_CROSS_GCC=ON takes
# g++-aarch64-linux-gnu instead. Programs built here run under qemu-aarch64, which ctest and
# the test discovery use through the emulator setting.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
option(CK_CROSS_GCC "Cross-compile with g++-aarch64-linux-gnu instead of clang" OFF)
if(CK_CROSS_GCC)
  set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
else()
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)
endif()
# Headers and config files of the host architecture must never stand in for the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
find_program(CK_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(CK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CK_QEMU_AARCH64})
endif()
