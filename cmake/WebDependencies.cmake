# The browser build: SDL2 and its companions built from Debian's sources by
# scripts/web/build-libs (CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH point at them), the JSON
# headers from Debian's package. No Cairo (the pictures are drawn natively at build time) and
# no cpp-httplib (the browser's fetch takes its place).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image decodes with its built-in stb_image here, yet its package file still asks for
# libjpeg and libpng; empty stand-ins answer that, and nothing of them is linked.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Threads REQUIRED)

# Only the nlohmann folder: the rest of /usr/include belongs to the host's C library.
set(NF_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${NF_WEB_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${NF_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${NF_WEB_JSON_INCLUDE})

set(NF_FONT_DIR "/fonts" CACHE PATH "Folder of the fonts inside the packed file system")
set(NF_HOST_FONT_DIR "${PROJECT_SOURCE_DIR}/build/web-fonts" CACHE PATH
    "The fonts to pack, as scripts/web/pack-assets cuts them down")

# Exceptions carry promise rejections and load failures; the engine's own, not JavaScript's.
add_compile_options(-fwasm-exceptions)
# This libc++ has only <experimental/coroutine>, which clang flags on every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Built as static libraries, the companions only define their -static targets.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
