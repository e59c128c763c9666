# Helpers shared by every folder. Sources are globbed so that a new file in a
# folder needs no edit of any CMakeLists.

set(KORVEX_PCH_HEADERS
  <QString> <QStringList> <QVector> <QList> <QMap> <QHash> <QVariant>
  <QDate> <QDateTime> <QByteArray> <functional> <memory> <vector> <string>)

# korvex_library(<target> DEPS <targets...>)
function(korvex_library target)
  cmake_parse_arguments(KL "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_srcs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${KL_DEPS})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${KORVEX_PCH_HEADERS})
endfunction()

# korvex_test(<folder-name> LIBS <targets...>): one GoogleTest executable per
# test folder, run through CTest with the offscreen platform.
function(korvex_test name)
  cmake_parse_arguments(KT "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${_srcs})
  target_link_libraries(${target} PRIVATE ${KT_LIBS} korvex_testsupport)
  target_compile_options(${target} PRIVATE -Wall -Wno-unused-parameter)
  target_precompile_headers(${target} PRIVATE ${KORVEX_PCH_HEADERS} <gtest/gtest.h>)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
