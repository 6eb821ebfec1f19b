# The installed game: `cmake --install` into a fresh prefix puts the stripped executable in
# bin/, the content in share/cometshot/ and a desktop entry and its icon in share/; the
# entry's command, run from the prefix's bin/ with the source tree out of reach, plays a course
# headless on the installed content; all of it within MAX_BYTES when given.
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder to install into> [-DMAX_BYTES=N]
#         -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

file(GLOB_RECURSE generated RELATIVE ${BUILD}/content ${BUILD}/content/*)
list(TRANSFORM generated PREPEND share/cometshot/)
foreach(file bin/cometshot share/cometshot/scenes.json ${generated}
        share/applications/cometshot.desktop share/icons/hicolor/scalable/apps/cometshot.svg)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
if(EXISTS ${PREFIX}/share/cometshot/audio/recipes)
    message(FATAL_ERROR "the sound recipes were installed")
endif()

execute_process(COMMAND readelf -S ${PREFIX}/bin/cometshot OUTPUT_VARIABLE sections)
if(sections MATCHES "\\.debug_info|\\.symtab")
    message(FATAL_ERROR "the installed executable is not stripped")
endif()

# The size of the whole installed game (`du -sh` counts the same, a little more for blocks).
if(DEFINED MAX_BYTES)
    file(GLOB_RECURSE installed ${PREFIX}/*)
    set(installed_bytes 0)
    foreach(file ${installed})
        file(SIZE ${file} size)
        math(EXPR installed_bytes "${installed_bytes} + ${size}")
    endforeach()
    if(installed_bytes GREATER MAX_BYTES)
        message(FATAL_ERROR "the installed game takes ${installed_bytes} bytes, over ${MAX_BYTES}")
    endif()
endif()

file(STRINGS ${PREFIX}/share/applications/cometshot.desktop exec REGEX "^Exec=")
string(REPLACE "Exec=" "" command "${exec}")
separate_arguments(command)
list(GET command 0 program)
list(REMOVE_AT command 0)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        ${PREFIX}/bin/${program} ${command} --headless --scene Scene-Course-1-1 --frames 30 --data-dir ${PREFIX}/data
        --trace ${PREFIX}/trace.jsonl
    WORKING_DIRECTORY ${PREFIX}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "the installed game exited with ${exit_code}:\n${output}")
endif()
file(READ ${PREFIX}/trace.jsonl trace)
if(NOT trace MATCHES "\"scene\":\"Scene-Course-1-1\"")
    message(FATAL_ERROR "the installed game did not load the course:\n${trace}")
endif()

execute_process(COMMAND ${PREFIX}/bin/cometshot --version OUTPUT_VARIABLE version RESULT_VARIABLE failed)
if(failed OR NOT version MATCHES "^cometshot [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "--version printed: ${version}")
endif()
file(REMOVE_RECURSE ${PREFIX})
