# Warnings and sanitizers shared by every target of the project.
function(ck_configure_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wmissing-declarations)
  if(CK_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CK_SANITIZE)
    # A Debug build at -O0 under the sanitizers runs the scene tests about thirteen times slower
    # than at -O1, which keeps every sanitizer check and every assert.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                           $<$<CONFIG:Debug>:-O1>)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A static library made of every .cpp below DIR (relative to the current source dir),
# leaving out the sub-folders named after EXCLUDE and the files (relative to DIR) named in
# EXCLUDE_FILES.
function(ck_glob_library target dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;EXCLUDE_FILES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${dir}/${excluded}/")
  endforeach()
  foreach(excluded IN LISTS ARG_EXCLUDE_FILES)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  ck_configure_target(${target})
endfunction()
