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
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
  -sENVIRONMENT=web,worker
  # Memory grows as the game needs it; growing shared memory costs JavaScript that reads it
  # a check, which the game's few bridges can afford.
  -Wno-pthreads-mem-growth
  "--js-library=${CMAKE_SOURCE_DIR}/web/library.js")
set_property(TARGET cogniflux APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
