# Helpers shared by every folder. Sources are globbed so that a new file in a
# folder needs no edit of any CMakeLists.

# Three precompiled headers, each built once and reused by every target of its
# kind: the UI-free core, the libraries and program above it, and the tests.
# A target reuses one only with the same compile options and Qt modules, so
# each is built with the options of the targets that reuse it.
set(KORVEX_PCH_HEADERS
  <QString> <QStringList> <QVector> <QList> <QMap> <QHash> <QVariant>
  <QDate> <QDateTime> <QByteArray> <QObject> <QDir> <QFile> <QFileInfo>
  <functional> <memory> <vector> <string>)
set(KORVEX_PCH_UI_HEADERS ${KORVEX_PCH_HEADERS}
  <QWidget> <QApplication> <QDialog> <QLabel> <QPushButton> <QComboBox>
  <QLineEdit> <QCheckBox> <QHBoxLayout> <QVBoxLayout> <QGridLayout>
  <QKeyEvent> <QTableView> <QHeaderView> <QPainter> <QTimer> <QPointer>)
set(KORVEX_LIB_OPTIONS -Wall -Wextra -Wno-unused-parameter)
set(KORVEX_TEST_OPTIONS -Wall -Wno-unused-parameter)

function(_korvex_pch target options)
  add_library(${target} OBJECT ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${target} PUBLIC ${ARGN})
  target_compile_options(${target} PRIVATE ${options})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# The core's Qt modules, shared by the core libraries and their header.
set(KORVEX_CORE_QT Qt6::Core Qt6::Network)
_korvex_pch(korvex_pch_core "${KORVEX_LIB_OPTIONS}" ${KORVEX_CORE_QT})
target_precompile_headers(korvex_pch_core PRIVATE ${KORVEX_PCH_HEADERS})
_korvex_pch(korvex_pch_ui "${KORVEX_LIB_OPTIONS}" Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport)
target_precompile_headers(korvex_pch_ui PRIVATE ${KORVEX_PCH_UI_HEADERS})
_korvex_pch(korvex_pch_test "${KORVEX_TEST_OPTIONS}" Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport GTest::gtest)
target_precompile_headers(korvex_pch_test PRIVATE ${KORVEX_PCH_UI_HEADERS} <gtest/gtest.h>)

# korvex_use_pch(<target> core|ui|test)
function(korvex_use_pch target kind)
  target_precompile_headers(${target} REUSE_FROM korvex_pch_${kind})
endfunction()

# korvex_library(<target> [PCH core|ui] DEPS <targets...>)
function(korvex_library target)
  cmake_parse_arguments(KL "" "PCH" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${_srcs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${KL_DEPS})
  target_compile_options(${target} PRIVATE ${KORVEX_LIB_OPTIONS})
  if(KL_PCH)
    korvex_use_pch(${target} ${KL_PCH})
  else()
    korvex_use_pch(${target} ui)
  endif()
endfunction()

# korvex_test(<folder-name> LIBS <targets...> [TIMEOUT <seconds>, 300]): one GoogleTest executable per
# test folder, run through CTest with the offscreen platform.
function(korvex_test name)
  cmake_parse_arguments(KT "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT KT_TIMEOUT)
    set(KT_TIMEOUT 300)
  endif()
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${_srcs})
  target_link_libraries(${target} PRIVATE ${KT_LIBS} korvex_testmain)
  target_compile_options(${target} PRIVATE ${KORVEX_TEST_OPTIONS})
  korvex_use_pch(${target} test)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${KT_TIMEOUT})
endfunction()
