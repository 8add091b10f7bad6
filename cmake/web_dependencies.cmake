# The browser build's C and C++ dependencies. Emscripten has no system packages of its own, and
# the build downloads nothing: RapidJSON's headers come from Debian's package (headers only, the
# same on every target), pugixml and zlib are compiled here from Debian's source packages, which
# scripts/install-deps.sh --web unpacks, with the project's compile options.
enable_language(C)

# Only RapidJSON's own folder on the include path: the host's /usr/include holds the host's C
# library, which must not shadow Emscripten's.
set(BUBBLE_RAPIDJSON_HEADERS /usr/include/rapidjson CACHE PATH "RapidJSON's headers (rapidjson-dev)")
if(NOT EXISTS ${BUBBLE_RAPIDJSON_HEADERS}/rapidjson.h)
  message(FATAL_ERROR "No RapidJSON headers in ${BUBBLE_RAPIDJSON_HEADERS}: install rapidjson-dev")
endif()
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK ${BUBBLE_RAPIDJSON_HEADERS} ${web_include}/rapidjson SYMBOLIC)
set(RapidJSON_INCLUDE_DIRS ${web_include})

# debian_source(VARIABLE FOLDER FILE): the unpacked source package FOLDER under /usr/local/src,
# checked by one of its files.
function(debian_source variable folder file)
  set(${variable} /usr/local/src/${folder} CACHE PATH "Debian's ${folder} source package, unpacked")
  if(NOT EXISTS ${${variable}}/${file} OR NOT EXISTS ${${variable}}/debian/changelog)
    message(FATAL_ERROR "No ${folder} source package in ${${variable}}: "
      "run scripts/install-deps.sh --web or set ${variable}")
  endif()
endfunction()

debian_source(BUBBLE_PUGIXML_SOURCE pugixml-1.13 src/pugixml.cpp)
add_library(pugixml STATIC ${BUBBLE_PUGIXML_SOURCE}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${BUBBLE_PUGIXML_SOURCE}/src)
target_compile_options(pugixml PRIVATE -fno-exceptions)
target_compile_definitions(pugixml PUBLIC PUGIXML_NO_EXCEPTIONS)
add_library(pugixml::pugixml ALIAS pugixml)

debian_source(BUBBLE_ZLIB_SOURCE zlib-1.2.13.dfsg zlib.h)
set(zlib_files adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast
  inflate inftrees trees uncompr zutil)
list(TRANSFORM zlib_files PREPEND ${BUBBLE_ZLIB_SOURCE}/)
list(TRANSFORM zlib_files APPEND .c)
add_library(zlib STATIC ${zlib_files})
target_include_directories(zlib SYSTEM PUBLIC ${BUBBLE_ZLIB_SOURCE})
target_compile_options(zlib PRIVATE -w)  # its K&R-era warnings are not ours to mend
add_library(ZLIB::ZLIB ALIAS zlib)
