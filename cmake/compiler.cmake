# There is one configuration: the code that is tested is the code that ships.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Wine's debugger reads DWARF up to version 4.
string(APPEND CMAKE_CXX_FLAGS " -O2 -gdwarf-4 -Wall -Wextra -Werror")
string(APPEND CMAKE_CXX_FLAGS " -ffunction-sections -fno-omit-frame-pointer")
string(APPEND CMAKE_CXX_FLAGS " -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
add_compile_definitions(
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 _GLIBCXX_ASSERTIONS)
add_link_options(-static LINKER:--gc-sections,--dynamicbase,--nxcompat,--no-insert-timestamp)

# The resource compiler would otherwise look for a C compiler, of whichever flavour.
string(APPEND CMAKE_RC_FLAGS " --codepage=65001 --preprocessor=${CMAKE_CXX_COMPILER}")
string(APPEND CMAKE_RC_FLAGS
    " --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED")

find_program(CCACHE ccache)
if(CCACHE)
    # With paths taken relative to the checkout, all checkouts share their cache entries.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()

# Sets `result` to the C++ sources in and below `folder`.
function(find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A static library of all sources in and below `folder`, which may hold headers only.
function(add_folder_library name folder)
    find_sources(sources ${folder})
    add_library(${name} STATIC ${sources} ${CMAKE_CURRENT_LIST_FILE})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(add_all_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
