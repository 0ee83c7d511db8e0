# The libraries of a browser build: Box2D built from its source with emscripten, the header-only
# ones staged by scripts/build-web, and emscripten's own OpenAL and WebGL. They take the names of
# the desktop's targets so that the same target lists serve both builds.
set(HUEDROP_WEB_HEADERS "" CACHE PATH "Folder of the staged header-only libraries")
if(NOT HUEDROP_WEB_HEADERS)
  message(FATAL_ERROR "A browser build is made by scripts/build-web, which stages its headers")
endif()

find_package(box2d REQUIRED CONFIG)

function(huedrop_web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${HUEDROP_WEB_HEADERS}" ${ARGN})
endfunction()

huedrop_web_headers(nlohmann_json::nlohmann_json)
huedrop_web_headers(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
huedrop_web_headers(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
huedrop_web_headers(PkgConfig::STB "${HUEDROP_WEB_HEADERS}/stb")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
