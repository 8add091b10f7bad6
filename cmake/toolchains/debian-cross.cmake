# Shared by the toolchain files beside it: a Debian cross compiler for BUBBLE_CROSS_TRIPLET, the
# target's libraries from Debian's multiarch packages, and user-mode emulation to run what is
# built (ctest and test discovery go through CMAKE_CROSSCOMPILING_EMULATOR).
# scripts/install-deps.sh --cross ARCH installs all three.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${BUBBLE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BUBBLE_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BUBBLE_CROSS_TRIPLET})

# Multiarch libraries live in /usr/lib/TRIPLET and share /usr/include with the build machine, so
# the search is not rerooted; programs are always the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${BUBBLE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BUBBLE_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# The build machine's JDK is not the target's: the cross build leaves out the host-bridge library
# and the JVM tests, as a build without a JDK does. SDL2 is left out the same way, unless the
# target's multiarch SDL2 packages are installed.
set(CMAKE_DISABLE_FIND_PACKAGE_JNI ON)
set(CMAKE_DISABLE_FIND_PACKAGE_Java ON)

set(CMAKE_CROSSCOMPILING_EMULATOR ${BUBBLE_CROSS_EMULATOR} -L /usr/${BUBBLE_CROSS_TRIPLET})
