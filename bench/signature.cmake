# The signature benchmarks sign with the build's test key through tools/sign_release.sh.
target_compile_definitions(bench_signature PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_compile_definitions(bench_update PRIVATE ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
