# Lays out a whole suite in build/stage. Destinations are relative to STAGE_DIR, and are built by
# STAGE_TARGET; the tests set both otherwise for their fixtures.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(STAGE_DIR ${PROJECT_BINARY_DIR}/stage)
set(STAGE_TARGET stage)
add_custom_target(stage ALL)

# Makes the given generated files part of the stage.
function(add_to_stage target)
    add_custom_target(${target} DEPENDS ${ARGN})
    add_dependencies(${STAGE_TARGET} ${target})
    set_property(GLOBAL APPEND PROPERTY STAGED_FILES ${ARGN})
endfunction()

# Writes `output`, the binary of `target` without its debug data. A debugger finds that through a
# link to the file in build/bin; Wine's reads the link only when at least one symbol is left.
function(strip_binary target output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_OBJCOPY} --strip-all --keep-symbol=___ImageBase
            --add-gnu-debuglink=$<TARGET_FILE:${target}> $<TARGET_FILE:${target}> ${output}
        DEPENDS ${target} COMMENT "Stripping ${target}" VERBATIM)
endfunction()

function(add_version_resource target file_type file_name version description)
    string(REPLACE "." "," version_numbers ${version})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
endfunction()

# Draws x.svg as "x.ico", for the resource script `script` to use.
function(add_icon script picture)
    cmake_path(ABSOLUTE_PATH picture)
    cmake_path(GET picture STEM name)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
    set(tool ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_icon.sh)
    add_custom_command(OUTPUT ${icon} COMMAND ${tool} ${picture} ${icon}
        DEPENDS ${tool} ${picture} COMMENT "Drawing ${name}.ico" VERBATIM)
    set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${icon})
    set_property(SOURCE ${script} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

function(set_up_suite_binary target file_type)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "DEF;VERSION;DESCRIPTION"
        "DESTINATION;SOURCES;LIBRARIES")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_DESTINATION)
        message(FATAL_ERROR "${target}: unknown arguments, or no DESTINATION")
    endif()
    if(NOT arg_SOURCES)
        find_sources(arg_SOURCES ${CMAKE_CURRENT_SOURCE_DIR})
        file(GLOB scripts CONFIGURE_DEPENDS *.rc)
        list(APPEND arg_SOURCES ${scripts})
    endif()
    if(NOT arg_VERSION)
        set(arg_VERSION ${PROJECT_VERSION})
    endif()
    list(GET arg_DESTINATION 0 file_name)
    cmake_path(GET file_name FILENAME file_name)

    target_sources(${target} PRIVATE ${arg_SOURCES} ${arg_DEF})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} kitbay_win)
    add_version_resource(${target} ${file_type} ${file_name} ${arg_VERSION} "${arg_DESCRIPTION}")

    set(stripped ${CMAKE_CURRENT_BINARY_DIR}/${target}.stripped)
    strip_binary(${target} ${stripped})
    list(TRANSFORM arg_DESTINATION PREPEND ${STAGE_DIR}/)
    foreach(output IN LISTS arg_DESTINATION)
        sign_file(${stripped} ${output} ${SIGNING_CERTIFICATE} ${SIGNING_KEY})
    endforeach()
    add_to_stage(stage_${target} ${arg_DESTINATION})
endfunction()

# suite_program(<target> DESTINATION <file>... [SOURCES <file>...] [LIBRARIES <target>...]
#               [VERSION <a.b.c.d>] [DESCRIPTION <text>])
#
# A program that starts at wWinMain, signed and staged under each destination path. Without SOURCES
# it is made of the current folder's .cpp and .rc files.
function(suite_program target)
    add_executable(${target} WIN32)
    target_link_options(${target} PRIVATE -municode)
    set_up_suite_binary(${target} VFT_APP ${ARGN})
endfunction()

# suite_library(<target> DEF <file> ...), otherwise as suite_program.
#
# The .def file lists undecorated names, whatever the calling convention of the functions.
function(suite_library target)
    add_library(${target} SHARED)
    set_target_properties(${target} PROPERTIES PREFIX "")
    target_link_options(${target} PRIVATE LINKER:--enable-stdcall-fixup,--exclude-all-symbols)
    set_up_suite_binary(${target} VFT_DLL ${ARGN})
endfunction()

# stage_tree(<folder> DESTINATION <folder> [VERSIONED <file>...])
#
# Stages a folder of data. Each x.svg becomes x.png at twice its size, and the files that VERSIONED
# names become UTF-16 with a version marker.
function(stage_tree folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION" "VERSIONED")
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
    list(FILTER files EXCLUDE REGEX "(^|/)(CMakeLists\\.txt|README\\.md)$")

    set(outputs)
    foreach(file IN LISTS files)
        set(input ${folder}/${file})
        cmake_path(SET output NORMALIZE ${STAGE_DIR}/${arg_DESTINATION}/${file})
        cmake_path(GET output PARENT_PATH output_folder)
        cmake_path(GET output FILENAME name)
        set(tool)
        if(name MATCHES "\\.svg$")
            cmake_path(REPLACE_EXTENSION output LAST_ONLY png)
            set(command ${RSVG_CONVERT} --zoom 2 --output ${output} ${input})
        elseif(name IN_LIST arg_VERSIONED)
            set(tool ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/encode_theme_file.sh)
            set(command ${tool} ${input} ${output} ${PROJECT_VERSION})
        else()
            set(command cp ${input} ${output})
        endif()
        add_custom_command(OUTPUT ${output}
            COMMAND mkdir -p ${output_folder}
            COMMAND ${command}
            DEPENDS ${input} ${tool} COMMENT "Staging ${file}" VERBATIM)
        list(APPEND outputs ${output})
    endforeach()

    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    string(MAKE_C_IDENTIFIER "stage_${folder}_to_${arg_DESTINATION}" target)
    add_to_stage(${target} ${outputs})
endfunction()

# A file whose source is gone must not live on in the stage, where tests would still find it.
function(remove_files_no_longer_staged)
    get_property(staged GLOBAL PROPERTY STAGED_FILES)
    set(stale ${PREVIOUSLY_STAGED_FILES})
    list(REMOVE_ITEM stale ${staged})
    if(stale)
        file(REMOVE ${stale})
    endif()
    set(PREVIOUSLY_STAGED_FILES "${staged}" CACHE INTERNAL "")
endfunction()
