# The app's Java side, compiled in every build that finds a JDK, against stubs of the few Android
# types it uses (android/stubs, never shipped): a change that breaks it fails here, not first in
# the Android build. Included from src/CMakeLists.txt.
find_package(Java COMPONENTS Development)
if(NOT Java_JAVAC_EXECUTABLE)
  message(STATUS "No javac found (set JAVA_HOME): the app's Java side is not checked")
  return()
endif()
include(UseJava)

set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
file(GLOB_RECURSE android_stub_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/stubs/*.java)
add_jar(ck_android_stubs SOURCES ${android_stub_sources})
file(GLOB_RECURSE android_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/*.java)
add_jar(ck_android_java SOURCES ${android_java_sources} INCLUDE_JARS ck_android_stubs)
unset(CMAKE_JAVA_COMPILE_FLAGS)
