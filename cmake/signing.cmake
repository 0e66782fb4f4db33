# Authenticode signing, and the list of publishers whose files the product loads and starts.

set(KITBAY_SIGNING_CERTIFICATE "" CACHE FILEPATH
    "PEM certificate (chain) to sign with; a throwaway one is made when this is empty")
set(KITBAY_SIGNING_KEY "" CACHE FILEPATH "PEM private key of KITBAY_SIGNING_CERTIFICATE")
set(KITBAY_EXTRA_PUBLISHERS "" CACHE STRING
    "SHA-256 thumbprints of further certificates to trust, separated by semicolons")

find_program(OPENSSL openssl REQUIRED)
find_program(OSSLSIGNCODE osslsigncode REQUIRED)

set(SIGNING_DIR ${PROJECT_BINARY_DIR}/signing)
file(MAKE_DIRECTORY ${SIGNING_DIR})

# Makes the self-signed <name>.crt and <name>.key in SIGNING_DIR, once for each build folder.
function(make_throwaway_certificate name)
    if(NOT EXISTS ${SIGNING_DIR}/${name}.crt)
        execute_process(
            COMMAND ${OPENSSL} req -x509 -newkey rsa:2048 -nodes -days 3650
                -subj "/O=Havrel/CN=Havrel development build"
                -addext extendedKeyUsage=codeSigning -keyout ${name}.key -out ${name}.crt
            WORKING_DIRECTORY ${SIGNING_DIR} ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()

# Writes `output`, a signed copy of `input`.
function(sign_file input output certificate key)
    cmake_path(GET output PARENT_PATH folder)
    cmake_path(GET output FILENAME name)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
        COMMAND ${OSSLSIGNCODE} sign -h sha256 -certs ${certificate} -key ${key}
            -in ${input} -out ${output} > /dev/null
        DEPENDS ${input} ${certificate} ${key}
        COMMENT "Signing ${name}" VERBATIM)
endfunction()

function(write_publishers_header header)
    execute_process(
        COMMAND ${OPENSSL} x509 -in ${SIGNING_CERTIFICATE} -outform DER -out ${SIGNING_DIR}/own.der
        COMMAND_ERROR_IS_FATAL ANY)
    file(SHA256 ${SIGNING_DIR}/own.der thumbprints)
    foreach(publisher IN LISTS KITBAY_EXTRA_PUBLISHERS)
        string(TOLOWER ${publisher} thumbprint)
        string(REPLACE ":" "" thumbprint ${thumbprint})
        string(LENGTH ${thumbprint} length)
        if(NOT length EQUAL 64 OR thumbprint MATCHES "[^0-9a-f]")
            message(FATAL_ERROR "Not a SHA-256 thumbprint: ${publisher}")
        endif()
        list(APPEND thumbprints ${thumbprint})
    endforeach()
    list(JOIN thumbprints "\",\n    \"" thumbprints)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/publishers.h.in ${header} @ONLY)
endfunction()

if(KITBAY_SIGNING_CERTIFICATE AND KITBAY_SIGNING_KEY)
    set(SIGNING_CERTIFICATE ${KITBAY_SIGNING_CERTIFICATE})
    set(SIGNING_KEY ${KITBAY_SIGNING_KEY})
elseif(KITBAY_SIGNING_CERTIFICATE OR KITBAY_SIGNING_KEY)
    message(FATAL_ERROR "Set both KITBAY_SIGNING_CERTIFICATE and KITBAY_SIGNING_KEY, or neither")
else()
    make_throwaway_certificate(development)
    set(SIGNING_CERTIFICATE ${SIGNING_DIR}/development.crt)
    set(SIGNING_KEY ${SIGNING_DIR}/development.key)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SIGNING_CERTIFICATE})

# Link this to include "core/publishers.h".
add_library(kitbay_publishers INTERFACE)
target_include_directories(kitbay_publishers INTERFACE ${PROJECT_BINARY_DIR}/generated)
write_publishers_header(${PROJECT_BINARY_DIR}/generated/core/publishers.h)
