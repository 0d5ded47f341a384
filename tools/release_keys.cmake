# The public keys a downloaded program must be signed with (ReleaseSignature). A release
# build names one or two (two while a key is being replaced); a build without any is a
# development build: it trusts only the test keys generated here, into the build folder,
# the first time it is configured. Their private halves never leave that folder; the
# stand-in server signs with them, and "other" is a key no build trusts.
set(ORV_UPDATE_KEYS "" CACHE STRING
    "One or two base64 Ed25519 public keys (comma separated) that updates must be signed with; empty: development build")

string(REPLACE "," ";" orv_update_keys "${ORV_UPDATE_KEYS}")
set(ORV_RELEASE_TEST_KEYS ${CMAKE_BINARY_DIR}/release-keys)
if(orv_update_keys)
  set(orv_development_keys 0)
  list(LENGTH orv_update_keys orv_key_count)
  if(orv_key_count GREATER 2)
    message(FATAL_ERROR "ORV_UPDATE_KEYS: at most two keys, ${orv_key_count} given")
  endif()
  foreach(key ${orv_update_keys})
    if(NOT key MATCHES "^[A-Za-z0-9+/]+=$")
      message(FATAL_ERROR "ORV_UPDATE_KEYS: not a base64 Ed25519 public key: ${key}")
    endif()
    string(LENGTH "${key}" orv_key_length)
    if(NOT orv_key_length EQUAL 44)
      message(FATAL_ERROR "ORV_UPDATE_KEYS: not a 32-byte key: ${key}")
    endif()
  endforeach()
else()
  set(orv_development_keys 1)
  find_program(ORV_OPENSSL_TOOL openssl REQUIRED)
  file(MAKE_DIRECTORY ${ORV_RELEASE_TEST_KEYS})
  set(orv_update_keys)
  foreach(name test second other)
    set(pem ${ORV_RELEASE_TEST_KEYS}/${name}.pem)
    if(NOT EXISTS ${pem})
      execute_process(COMMAND ${CMAKE_COMMAND} -E env "OPENSSL=${ORV_OPENSSL_TOOL}"
                      sh -c "umask 077 && \"$OPENSSL\" genpkey -algorithm ed25519 -out \"$0\"" ${pem}
                      RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "could not generate the test update key ${pem}")
      endif()
    endif()
    if(NOT name STREQUAL "other")
      execute_process(COMMAND sh ${PROJECT_SOURCE_DIR}/tools/sign_release.sh --public ${pem}
                      OUTPUT_VARIABLE key OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "could not read the test update key ${pem}")
      endif()
      list(APPEND orv_update_keys ${key})
    endif()
  endforeach()
  message(STATUS "Development build: updates must be signed by the test keys in ${ORV_RELEASE_TEST_KEYS}")
endif()
string(REPLACE ";" "," ORV_PINNED_KEYS "${orv_update_keys}")
