# How a source folder becomes libraries, and a test folder a program.

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-restrict)
add_compile_definitions(QT_NO_KEYWORDS)
include_directories(${PROJECT_SOURCE_DIR}/src)

find_program(CCACHE ccache)
if(CCACHE)
    # These options let checkouts in different places share one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

set(CORE_HEADERS <algorithm> <array> <functional> <map> <memory> <optional> <ranges> <set> <span> <unordered_map>
    <variant> <vector> <QDateTime> <QHash> <QString> <QStringList>)
set(WIDGET_HEADERS ${CORE_HEADERS} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QKeyEvent> <QLabel>
    <QLineEdit> <QMenu> <QPainter> <QPointer> <QPushButton> <QTableView> <QTimer>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")

# A kind of code: its compiler options, the libraries all of it needs, and one precompiled header.
function(code_kind kind)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "OPTIONS;LINKS;HEADERS")
    add_library(${kind}_code INTERFACE)
    target_compile_options(${kind}_code INTERFACE ${arg_OPTIONS})
    target_link_libraries(${kind}_code INTERFACE ${arg_LINKS})
    add_library(${kind}_headers OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
    target_link_libraries(${kind}_headers PRIVATE ${kind}_code)
    target_precompile_headers(${kind}_headers PRIVATE ${arg_HEADERS})
endfunction()

# Qt Test would define the current folder as a macro, and no two folders could share a precompiled header.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Windows and tests spend their time inside Qt, so optimising them would only slow the build.
code_kind(rules LINKS Qt6::Core HEADERS ${CORE_HEADERS})
code_kind(forms OPTIONS -O0 LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Svg HEADERS ${WIDGET_HEADERS})
code_kind(tests OPTIONS -O0 LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::Test GTest::gmock
    HEADERS ${WIDGET_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

function(compile_as kind target)
    target_link_libraries(${target} PRIVATE ${kind}_code)
    target_precompile_headers(${target} REUSE_FROM ${kind}_headers)
endfunction()

# Makes two libraries of a folder: NAME, its rules, which cannot link Qt Widgets, and NAME_forms, its forms/ and
# commands.cpp. They link the folders named in AFTER and the outside libraries in LINKS. With WIDGETS the whole
# folder counts as forms. layouts/ becomes :/layouts/, and resources/ becomes :/.
function(source_folder folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "" "AFTER;LINKS")
    cmake_path(GET folder FILENAME name)
    file(GLOB_RECURSE rules CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER rules EXCLUDE REGEX "/main\\.cpp$")
    set(forms ${rules})
    if(NOT arg_WIDGETS)
        list(FILTER forms INCLUDE REGEX "/${folder}/(forms/|commands\\.cpp$)")
    endif()
    list(REMOVE_ITEM rules ${forms} "")

    add_library(${name} STATIC ${rules} ${CMAKE_BINARY_DIR}/empty.cpp)
    compile_as(rules ${name})
    target_link_libraries(${name} PUBLIC ${arg_AFTER} PRIVATE ${arg_LINKS})
    set_property(GLOBAL APPEND PROPERTY RULE_LIBRARIES $<TARGET_FILE:${name}>)

    add_library(${name}_forms STATIC ${forms} ${CMAKE_BINARY_DIR}/empty.cpp)
    compile_as(forms ${name}_forms)
    list(TRANSFORM arg_AFTER APPEND _forms)
    target_link_libraries(${name}_forms PUBLIC ${name} ${arg_AFTER})

    file(GLOB layouts CONFIGURE_DEPENDS ${folder}/layouts/*.json)
    if(layouts)
        qt_add_resources(${name}_forms ${name}_layouts BASE ${CMAKE_CURRENT_SOURCE_DIR}/${folder} PREFIX /
            FILES ${layouts})
    endif()
    file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${folder}/resources/*)
    if(resources)
        qt_add_resources(${name} ${name}_resources BASE ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/resources PREFIX /
            FILES ${resources})
    endif()
endfunction()

# Of an inline function's copies the linker keeps the first it meets, and those in the forms are not optimised. So a
# program that holds every folder takes the rules first; the other way round they run over twice as slowly.
function(link_rules_first program)
    get_property(libraries GLOBAL PROPERTY RULE_LIBRARIES)
    target_link_options(${program} PRIVATE -Wl,--whole-archive ${libraries} -Wl,--no-whole-archive)
endfunction()

# Makes the program NAME_tests of a folder of tests. It links the folder under test and so only what lies before it.
function(test_folder folder)
    cmake_path(GET folder FILENAME name)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name}_tests ${sources})
    compile_as(tests ${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${name}_forms ${ARGN})
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
