# Third-party libraries, all from Debian packages (scripts/setup installs them).
# Every dependency is wrapped in an INTERFACE target named dep_* so that only
# engine/, platform/, server/ and app/ link them; the game library never sees
# their include directories.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Bullet: module mode only; the shipped BulletConfig.cmake is broken on Debian 12.
find_package(Bullet REQUIRED)
add_library(dep_bullet INTERFACE)
target_include_directories(dep_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dep_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(dep_recast INTERFACE)
target_include_directories(dep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
foreach(lib DetourCrowd DetourTileCache Detour Recast)
  find_library(${lib}_LIB ${lib} REQUIRED)
  target_link_libraries(dep_recast INTERFACE ${${lib}_LIB})
endforeach()

pkg_check_modules(ENET    REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The room server's date and version endpoints: one epoll thread for every connection.
pkg_check_modules(MHD     REQUIRED IMPORTED_TARGET libmicrohttpd)
pkg_check_modules(SODIUM  REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
pkg_check_modules(STB     REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI   REQUIRED IMPORTED_TARGET imgui)
# 4.1 is the C++ package; the C library (libmsgpack-dev) also calls itself msgpack 4.0.
find_package(msgpack 4.1 CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 2 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(PNG REQUIRED)

add_library(dep_msgpack INTERFACE)
target_link_libraries(dep_msgpack INTERFACE msgpackc-cxx)
add_library(dep_json INTERFACE)
target_link_libraries(dep_json INTERFACE nlohmann_json::nlohmann_json)

if(WH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
