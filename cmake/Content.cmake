# Makes the packaged files of the demo game in ${ORVIX_PACKAGED_DIR}: every file under content/ is copied as it
# is, except content/db/<name>/*.sql, which become the SQLite database <name>.db.
#
# The .sql files of one database run in file-name order into a database made from scratch whenever any of them
# changes. The target `orvix_content` makes everything and removes packaged files whose source went away, so a
# deleted content file cannot keep a test passing.
#
# Run as a script (cmake -P) this file does only that removal: ORVIX_PACKAGED_DIR and ORVIX_CONTENT_MANIFEST
# name the packaged folder and the list of files that belong in it.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
  file(STRINGS ${ORVIX_CONTENT_MANIFEST} _orvix_keep)
  file(GLOB_RECURSE _orvix_present RELATIVE ${ORVIX_PACKAGED_DIR} ${ORVIX_PACKAGED_DIR}/*)
  foreach(_rel IN LISTS _orvix_present)
    if(NOT _rel IN_LIST _orvix_keep)
      message(STATUS "Removing stale packaged file ${_rel}")
      file(REMOVE ${ORVIX_PACKAGED_DIR}/${_rel})
    endif()
  endforeach()
  return()
endif()

set(ORVIX_PACKAGED_DIR ${CMAKE_BINARY_DIR}/packaged CACHE INTERNAL "")
set(ORVIX_CONTENT_SOURCE_DIR ${CMAKE_SOURCE_DIR}/content)

# Runs SQL files into a fresh database.
add_executable(orvix_packdb ${CMAKE_SOURCE_DIR}/tools/packdb.cpp)
target_compile_options(orvix_packdb PRIVATE ${ORVIX_WARNINGS})
target_link_libraries(orvix_packdb PRIVATE SQLite::SQLite3)

file(GLOB_RECURSE _orvix_content_files CONFIGURE_DEPENDS RELATIVE ${ORVIX_CONTENT_SOURCE_DIR}
  ${ORVIX_CONTENT_SOURCE_DIR}/*)
list(SORT _orvix_content_files)

set(_orvix_content_outputs)
set(_orvix_content_manifest)
set(_orvix_db_names)
foreach(_rel IN LISTS _orvix_content_files)
  # The debug screens' layouts and test skeleton go only into builds that have the screens.
  if(NOT ORVIX_DEBUG_SCREENS AND _rel MATCHES "^(kivi/gm[^/]*\\.kivi|spine/xunhai\\.[a-z]+)$")
    continue()
  endif()
  if(_rel MATCHES "^db/([^/]+)/.+\\.sql$")
    set(_name ${CMAKE_MATCH_1})
    list(APPEND _orvix_db_names ${_name})
    list(APPEND _orvix_db_sql_${_name} ${ORVIX_CONTENT_SOURCE_DIR}/${_rel})
  else()
    set(_out ${ORVIX_PACKAGED_DIR}/${_rel})
    get_filename_component(_out_dir ${_out} DIRECTORY)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_out_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${ORVIX_CONTENT_SOURCE_DIR}/${_rel} ${_out}
      DEPENDS ${ORVIX_CONTENT_SOURCE_DIR}/${_rel}
      COMMENT "Packaging ${_rel}"
      VERBATIM)
    list(APPEND _orvix_content_outputs ${_out})
    list(APPEND _orvix_content_manifest ${_rel})
  endif()
endforeach()

list(REMOVE_DUPLICATES _orvix_db_names)
foreach(_name IN LISTS _orvix_db_names)
  set(_out ${ORVIX_PACKAGED_DIR}/${_name}.db)
  # The sorted glob keeps the files of one database in file-name order.
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVIX_PACKAGED_DIR}
    COMMAND orvix_packdb ${_out} ${_orvix_db_sql_${_name}}
    DEPENDS orvix_packdb ${_orvix_db_sql_${_name}}
    COMMENT "Packing ${_name}.db"
    VERBATIM)
  list(APPEND _orvix_content_outputs ${_out})
  list(APPEND _orvix_content_manifest ${_name}.db)
endforeach()

set(ORVIX_CONTENT_MANIFEST ${CMAKE_BINARY_DIR}/packaged-manifest.txt)
list(JOIN _orvix_content_manifest "\n" _orvix_manifest_text)
file(CONFIGURE OUTPUT ${ORVIX_CONTENT_MANIFEST} CONTENT "${_orvix_manifest_text}\n" @ONLY)

add_custom_target(orvix_content ALL
  COMMAND ${CMAKE_COMMAND} -DORVIX_PACKAGED_DIR=${ORVIX_PACKAGED_DIR}
    -DORVIX_CONTENT_MANIFEST=${ORVIX_CONTENT_MANIFEST} -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${_orvix_content_outputs}
  VERBATIM)

# The runner plays the packaged demo unless told otherwise.
target_compile_definitions(orvix_host PRIVATE ORVIX_DEFAULT_CONTENT_DIR="${ORVIX_PACKAGED_DIR}")
add_dependencies(orvix orvix_content)
install(DIRECTORY ${ORVIX_PACKAGED_DIR}/ DESTINATION share/orvix/packaged)
