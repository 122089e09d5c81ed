# Every dependency comes from Debian packages (see scripts/install-deps).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The packaged cpp-httplib is a compiled library; its pkg-config flags fix the class layout.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(NF_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(NF_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

set(NF_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder holding the DejaVu fonts")
