# Each folder of core/, shell/ and the programs includes only from its own layer or those
# below it; the order is kept in the script.
add_test(NAME layer_includes COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/check_layers.py ${CMAKE_SOURCE_DIR})
