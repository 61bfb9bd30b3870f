# The browser program: web/WebMain.cpp drives the same app library through the browser's
# animation frames. The page (web/page/), the content package and the icons are put beside
# it by scripts/build-web.sh.
add_executable(splice-sprint ${CMAKE_SOURCE_DIR}/web/WebMain.cpp
                             ${CMAKE_SOURCE_DIR}/web/StbImplementations.cpp)
target_link_libraries(splice-sprint PRIVATE app)
set_target_properties(splice-sprint PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library_splice.js)
set(SPLICE_WEB_EXPORTS
    "_main,_splice_web_set_hidden,_splice_web_status,_malloc,_free")
target_link_options(splice-sprint PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=[${SPLICE_WEB_EXPORTS}]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap,UTF8ToString]"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_splice.js"
  -sENVIRONMENT=web -sEXIT_RUNTIME=0)
