# The browser build (emcmake): the game as game.js + game.wasm, linked with -pthread so
# that the workers run on threads of their own (the page is served cross-origin isolated,
# see tools/web-serve). tools/web assembles the site around them.

# Exceptions are caught in a few places only (a malformed settings file, a request that
# fails on a worker): only the files that catch are built with exception support, since
# every call in such a file goes through a slower path in the browser.
function(cogniflux_web_exceptions)
  foreach(target ${ARGN})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      file(STRINGS ${source} catches REGEX "catch \\(")
      if(catches)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -fexceptions)
      endif()
    endforeach()
  endforeach()
endfunction()
cogniflux_web_exceptions(cf_engine cf_content cf_services cf_game cf_app)

set_target_properties(cogniflux PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_link_options(cogniflux PRIVATE
  -sDISABLE_EXCEPTION_CATCHING=0
  # Every worker of the game (text, pictures, sounds, word-search boards, leaderboard) and
  # SDL's own get a thread from this pool without waiting for the page to make one.
  -sPTHREAD_POOL_SIZE=10
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB
  -sFETCH=1
  -lidbfs.js
  # The page mounts the data folder; assets.js (the file packager's) fills /assets and the fonts.
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile,ccall,HEAP8
  -sENVIRONMENT=web,worker
  # Memory grows as the game needs it; growing shared memory costs JavaScript that reads it
  # a check, which the game's few bridges can afford.
  -Wno-pthreads-mem-growth
  "--js-library=${CMAKE_SOURCE_DIR}/web/library.js")
set_property(TARGET cogniflux APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)

# The site: build-web/site/ holds the page, the game and its packed files (the assets and
# the fonts, subset to the characters the game shows, at the paths the game opens them by).
set(site ${CMAKE_BINARY_DIR}/site)
set(fonts ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE font_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/src/*.cpp
  ${CMAKE_SOURCE_DIR}/src/*.h)
# Debian's fontTools belongs to Debian's Python, whichever python3 comes first on the path.
add_custom_command(OUTPUT ${fonts}/characters.txt
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${fonts}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/lib/web-fonts.py ${CMAKE_SOURCE_DIR} ${fonts}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/lib/web-fonts.py ${font_inputs}
  COMMENT "Subsetting the fonts to the game's characters")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${site}/assets.data ${site}/assets.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${site}/assets.data
    --preload ${CMAKE_SOURCE_DIR}/assets@/assets ${fonts}/truetype@/usr/share/fonts/truetype
    ${fonts}/opentype@/usr/share/fonts/opentype --js-output=${site}/assets.js --no-heap-copy
  DEPENDS ${fonts}/characters.txt ${asset_files}
  COMMENT "Packing the assets and fonts")
set(page_files ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js)
add_custom_target(cogniflux_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:cogniflux>/game.js
    $<TARGET_FILE_DIR:cogniflux>/game.wasm $<TARGET_FILE_DIR:cogniflux>/game.worker.js ${page_files} ${site}
  DEPENDS ${site}/assets.data ${page_files}
  COMMENT "Assembling build-web/site")
add_dependencies(cogniflux_site cogniflux)
