# Box2D 2.4.1, built here from Debian's source package (scripts/install-deps.sh unpacks it) with
# the project's compile options, so that every processor runs the same physics code compiled by
# the same rules. Debian's binary package is compiled with the compiler's defaults, which fuse
# multiply-adds on ARM and so give other results there than on x86-64.
set(BUBBLE_BOX2D_SOURCE /usr/local/src/box2d-2.4.1 CACHE PATH
  "Debian's box2d 2.4.1 source package, unpacked (scripts/install-deps.sh)")
if(NOT EXISTS ${BUBBLE_BOX2D_SOURCE}/src/CMakeLists.txt
   OR NOT EXISTS ${BUBBLE_BOX2D_SOURCE}/debian/changelog)
  message(FATAL_ERROR "No box2d 2.4.1 source package in ${BUBBLE_BOX2D_SOURCE}: "
    "run scripts/install-deps.sh or set BUBBLE_BOX2D_SOURCE")
endif()
file(STRINGS ${BUBBLE_BOX2D_SOURCE}/debian/changelog box2d_release LIMIT_COUNT 1)
if(NOT box2d_release MATCHES "^box2d \\(2\\.4\\.1-")
  message(FATAL_ERROR "${BUBBLE_BOX2D_SOURCE} is not box2d 2.4.1: ${box2d_release}")
endif()
message(STATUS "Box2D: built from ${box2d_release}")

# Only the library: no testbed, unit tests or documentation; static, inside the game's libraries.
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
add_subdirectory(${BUBBLE_BOX2D_SOURCE} ${PROJECT_BINARY_DIR}/box2d EXCLUDE_FROM_ALL SYSTEM)
add_library(box2d::box2d ALIAS box2d)
if(BUBBLE_SANITIZE)
  # b2Joint::Destroy reads the joint's type after running its destructor, which UBSan's vptr
  # check stops on in every test that removes a joint; Box2D's other code stays checked.
  target_compile_options(box2d PRIVATE -fno-sanitize=vptr)
endif()
# Box2D's sines, cosines and angles are ours (engine/base/portable_math), in its own sources and in
# every file of ours that includes its headers: the C library's last bit varies between libraries.
target_compile_options(box2d PUBLIC
  "SHELL:-include ${PROJECT_SOURCE_DIR}/engine/base/portable_math_for_box2d.h")
# (Only in this build: nothing installs Box2D from here.)
target_link_libraries(box2d PUBLIC $<BUILD_INTERFACE:engine>)
