# The layers the build holds to: game code reaches the platform only through engine/ and
# services/, never a library's own header. Run as a script:
#   cmake -DROOT=<source dir> -DDIRS=game,app -P cmake/check_layers.cmake
# Fails (and names each file and line) when a file under DIRS includes a header of Bullet,
# SDL, OpenGL or libepoxy, OpenAL, SQLite, libcurl, Recast/Detour, cpp-httplib, hiredis, ENet,
# stb or OpenSSL. The JSON library is not a platform layer and stays allowed in .cpp files.
string(REPLACE "," ";" DIRS "${DIRS}")
if(NOT ROOT OR NOT DIRS)
  message(FATAL_ERROR "check_layers: give ROOT and DIRS")
endif()

set(forbidden
    "bt[A-Za-z0-9_]*\\.h" "Bullet[A-Za-z]*/" "LinearMath/"
    "SDL[A-Za-z0-9_]*\\.h" "SDL2/"
    "GL/" "GLES[0-9]*/" "epoxy/"
    "AL/" "al\\.h" "alc\\.h"
    "sqlite3\\.h"
    "curl/"
    "Recast[A-Za-z]*\\.h" "Detour[A-Za-z]*\\.h" "recastnavigation/"
    "httplib\\.h"
    "hiredis/"
    "enet/"
    "stb_[a-z_]*\\.h" "stb/"
    "openssl/")
string(JOIN "|" alternatives ${forbidden})
set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](${alternatives})")

set(found)
foreach(dir ${DIRS})
  if(NOT EXISTS "${ROOT}/${dir}")
    message(FATAL_ERROR "check_layers: no folder ${ROOT}/${dir}")
  endif()
  file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.hpp" "${ROOT}/${dir}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "${pattern}")
    foreach(line ${lines})
      file(RELATIVE_PATH rel "${ROOT}" "${f}")
      string(STRIP "${line}" line)
      list(APPEND found "${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(found)
  list(LENGTH found n)
  string(JOIN "\n  " listing ${found})
  message(FATAL_ERROR "${n} library header(s) included by game code (use the engine or services "
                      "layer instead):\n  ${listing}")
endif()
