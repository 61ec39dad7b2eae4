# The browser build (configured by web.sh with emcmake): the same targets as the
# desktop build, with the libraries taken from the prefix web.sh built them into.
#   WEB_PREFIX     the folder with the browser libraries' include/ and lib/
#   WEB_MORE_PREFIXES  the folders of the libraries added since (scripts/web-libs-more.sh)
#   WEB_DATA_DIR   files to preload with the module, mounted at / (web.sh gives none:
#                  the page writes the fonts and the pictures as they arrive)
set(WEB_PREFIX "" CACHE PATH "Browser libraries (include/, lib/)")
set(WEB_MORE_PREFIXES "" CACHE STRING "Browser libraries added since the first set, one folder each")
set(WEB_DATA_DIR "" CACHE PATH "Files preloaded into the browser build's file system at /")
if(NOT WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DWEB_PREFIX=... (web.sh passes it)")
endif()

# libc++ here has coroutines only as <experimental/coroutine>; web/compat stands in.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions)
# The page brings every picture baked at its scale: the painters stay out of the
# module (about a tenth of it).
add_compile_definitions(DELVERDOM_BAKED_PICTURES)

set(_lib ${WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${WEB_PREFIX}/include/SDL2 ${WEB_PREFIX}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${_lib}/libSDL2_ttf.a ${_lib}/libSDL2_mixer.a ${_lib}/libSDL2_image.a
                      ${_lib}/libSDL2.a ${_lib}/libfreetype.a ${_lib}/libpng16.a ${_lib}/libz.a
                      ${_lib}/libwebp.a)
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE INTERFACE ${WEB_PREFIX}/include)
target_link_libraries(PkgConfig::SQLITE INTERFACE ${_lib}/libsqlite3.a)
# zlib is the first set's (libpng and FreeType need it); the game deflates with it too.
add_library(PkgConfig::ZLIB INTERFACE IMPORTED)
target_include_directories(PkgConfig::ZLIB INTERFACE ${WEB_PREFIX}/include)
target_link_libraries(PkgConfig::ZLIB INTERFACE ${_lib}/libz.a)
# (Looked for by hand: Emscripten's toolchain moves every find_library under its sysroot.)
set(WEB_QRENCODE "")
foreach(_more ${WEB_MORE_PREFIXES})
  if(EXISTS ${_more}/lib/libqrencode.a AND EXISTS ${_more}/include/qrencode.h)
    set(WEB_QRENCODE ${_more}/lib/libqrencode.a)
    set(WEB_QRENCODE_INCLUDE ${_more}/include)
  endif()
endforeach()
if(NOT WEB_QRENCODE)
  message(FATAL_ERROR "the browser build needs libqrencode in -DWEB_MORE_PREFIXES=... (web.sh passes it)")
endif()
add_library(PkgConfig::QRENCODE INTERFACE IMPORTED)
target_include_directories(PkgConfig::QRENCODE INTERFACE ${WEB_QRENCODE_INCLUDE})
target_link_libraries(PkgConfig::QRENCODE INTERFACE ${WEB_QRENCODE})
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)  # a browser has none
add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE ${WEB_PREFIX}/include)
target_link_libraries(box2d::box2d INTERFACE ${_lib}/libbox2d.a)

# The game's link: one thread, memory that grows, IndexedDB for the save, the
# page's own loader (app.js beside app.wasm, the HTML is web/site/index.html).
function(web_configure_app target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME app SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -fwasm-exceptions -O3
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=1073741824
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web
    "SHELL:--js-library ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/library_delverdom.js"
    "SHELL:--js-library ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/library_gl.js"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8)
  # Linked in, so an edit to them links again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/library_delverdom.js ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/library_gl.js)
  if(WEB_DATA_DIR)
    target_link_options(${target} PRIVATE --preload-file ${WEB_DATA_DIR}@/)
  endif()
endfunction()
