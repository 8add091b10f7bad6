# 32-bit ARM with hardware floating point (Android's armeabi-v7a):
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
# GCC notes, on every file, that an ABI detail changed in GCC 7.1: nothing here mixes such old code.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
set(BUBBLE_CROSS_TRIPLET arm-linux-gnueabihf)
set(BUBBLE_CROSS_EMULATOR qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
