# Libraries of the browser build, under the names the desktop build gets from its packages.
# SPLICE_WEB_LIBS holds SDL2, Bullet and Dear ImGui built for WebAssembly (scripts/web/build-libs.sh);
# SPLICE_WEB_INCLUDE holds copies of the header-only libraries (glm, nlohmann-json, fmt, stb),
# so that the host's /usr/include never reaches the WebAssembly compiler.
if(NOT SPLICE_WEB_LIBS OR NOT SPLICE_WEB_INCLUDE)
  message(FATAL_ERROR "the browser build needs -DSPLICE_WEB_LIBS=... and -DSPLICE_WEB_INCLUDE=... "
                      "(scripts/build-web.sh sets both)")
endif()

add_compile_options(-fwasm-exceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/web/PosixNameShim.h")
add_link_options(-fwasm-exceptions)

add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${SPLICE_WEB_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SPLICE_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${SPLICE_WEB_INCLUDE})

# stb is header-only here: web/StbImplementations.cpp holds its implementations.
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${SPLICE_WEB_INCLUDE}/stb ${SPLICE_WEB_INCLUDE})

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SPLICE_WEB_LIBS}/sdl2/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${SPLICE_WEB_LIBS}/sdl2/lib/libSDL2.a)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${SPLICE_WEB_LIBS}/bullet/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${SPLICE_WEB_LIBS}/bullet/lib/libBulletSoftBody.a ${SPLICE_WEB_LIBS}/bullet/lib/libBulletDynamics.a
  ${SPLICE_WEB_LIBS}/bullet/lib/libBulletCollision.a ${SPLICE_WEB_LIBS}/bullet/lib/libLinearMath.a)

add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
target_include_directories(PkgConfig::IMGUI INTERFACE ${SPLICE_WEB_LIBS}/imgui/include)
target_link_libraries(PkgConfig::IMGUI INTERFACE ${SPLICE_WEB_LIBS}/imgui/lib/libimgui.a)
