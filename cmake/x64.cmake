# 64-bit binaries in the 32-bit build: the hook library's x64 twin and its host.
# The main toolchain is i686 only, so these call Debian's x86-64 MinGW directly,
# with the flags this configuration gives the project's own code.
find_program(LUMO_MINGW64_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ REQUIRED)
find_program(LUMO_MINGW64_WINDRES NAMES x86_64-w64-mingw32-windres REQUIRED)

string(TOUPPER "${CMAKE_BUILD_TYPE}" _lumo_config)
separate_arguments(LUMO_X64_FLAGS UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_lumo_config}}")
set(LUMO_X64_COMMON -std=c++17 -finput-charset=UTF-8 -fexec-charset=CP932 -Wall -Wextra -Wshadow
    -DWINVER=0x0501 -D_WIN32_WINNT=0x0501 -D_WIN32_IE=0x0600 -DSTRICT -DNOMINMAX
    -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)

# lumo_x64_binary(target FILE name.exe|name.dll SOURCES ... [RC file.rc] [RC_DEFINES ...]
#                 [OPTIONS ...] [LIBS ...] [DEPENDS ...])
function(lumo_x64_binary target)
  cmake_parse_arguments(X "" "FILE;RC" "SOURCES;RC_DEFINES;OPTIONS;LIBS;DEPENDS" ${ARGN})
  set(out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${X_FILE})
  set(inputs ${X_SOURCES})
  set(rc_obj)
  if(X_RC)
    set(rc_obj ${CMAKE_CURRENT_BINARY_DIR}/${target}_rc.o)
    set(rc_defs)
    foreach(d ${X_RC_DEFINES})
      list(APPEND rc_defs -D${d})
    endforeach()
    add_custom_command(OUTPUT ${rc_obj}
      COMMAND ${LUMO_MINGW64_WINDRES} -c 65001 ${rc_defs} -i ${X_RC} -o ${rc_obj}
      DEPENDS ${X_RC}
      VERBATIM)
  endif()
  set(libs)
  foreach(l ${X_LIBS})
    list(APPEND libs -l${l})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${LUMO_MINGW64_CXX} ${LUMO_X64_FLAGS} ${LUMO_X64_COMMON} -I${LUMO_LAYER_TREES}/hook
            ${X_OPTIONS} -o ${out} ${inputs} ${rc_obj} ${libs}
    DEPENDS ${inputs} ${rc_obj} ${X_DEPENDS}
    COMMENT "Building the 64-bit ${X_FILE}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out})
endfunction()
