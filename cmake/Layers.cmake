# One static library per layer. Sources are picked up by folder so that adding a
# file needs no edit here.
#
#   engine   - our stand-in for the 3D engine (objects, routines, scenes, store...)
#   platform - stand-ins for the outside services (alerts, rooms client, ...)
#   game     - every subsystem folder; sees only the standard library, engine/ and platform/
#   server   - the room service and the small web endpoints
function(wh_layer_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

wh_layer_sources(ENGINE_SOURCES engine)
# The window, OpenGL drawing and SDL input are the windowed client's alone.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/render/gl/")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(engine PRIVATE dep_bullet dep_recast dep_json SQLite::SQLite3 CURL::libcurl
  PkgConfig::HTTPLIB Threads::Threads)

file(GLOB_RECURSE ENGINE_WINDOW_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/render/gl/*.cpp)
add_library(engine_window STATIC ${ENGINE_WINDOW_SOURCES})
target_link_libraries(engine_window PUBLIC engine PRIVATE SDL2::SDL2 OpenGL::OpenGL PkgConfig::STB PkgConfig::IMGUI)

wh_layer_sources(PLATFORM_SOURCES platform)
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform PUBLIC engine PRIVATE PkgConfig::ENET dep_msgpack PkgConfig::SODIUM dep_json)

set(WH_GAME_DIRS core player ai adventure camp online services localisation environment menu game)
wh_layer_sources(GAME_SOURCES ${WH_GAME_DIRS})
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(game PUBLIC engine platform)
include(GNUInstallDirs)
# An installed game finds its data here even when its program is moved.
target_compile_definitions(game PRIVATE
  WH_INSTALLED_ASSETS_DIR="${CMAKE_INSTALL_FULL_DATADIR}/whiskerholt/assets")

wh_layer_sources(SERVER_SOURCES server)
add_library(server STATIC ${SERVER_SOURCES})
target_include_directories(server PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(server PUBLIC engine platform PRIVATE PkgConfig::ENET dep_msgpack PkgConfig::MHD
  PkgConfig::SODIUM PkgConfig::HIREDIS dep_json SQLite::SQLite3 Threads::Threads)

file(GLOB APP_GAME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/game/*.cpp)
add_executable(whiskerholt ${APP_GAME_SOURCES})
target_link_libraries(whiskerholt PRIVATE game server engine_window CLI11::CLI11)

file(GLOB APP_ROOMS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/rooms/*.cpp)
add_executable(whiskerholt-rooms ${APP_ROOMS_SOURCES})
target_link_libraries(whiskerholt-rooms PRIVATE server CLI11::CLI11 Threads::Threads)

# The game's texts, embedded into the game library.
include(${CMAKE_CURRENT_LIST_DIR}/Text_Tables.cmake)

# `cmake --install`: the programs into PREFIX/bin, the data the game reads into
# PREFIX/share/whiskerholt/assets, where the installed game looks for it.
install(TARGETS whiskerholt whiskerholt-rooms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/whiskerholt/assets)
