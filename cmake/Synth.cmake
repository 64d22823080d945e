# The synthesizer is a library (the tests use it too) and a small command around it. Every build has it, also one
# that borrows its data from another build and so renders no sounds itself.
file(GLOB CHIPSYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/chipsynth/*.cpp)
list(FILTER CHIPSYNTH_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(chipsynthcore STATIC ${CHIPSYNTH_SOURCES})
target_include_directories(chipsynthcore PUBLIC ${CMAKE_SOURCE_DIR}/tools/chipsynth)
# Songs take a minute of samples each: keep the synthesizer fast in every build type.
target_compile_options(chipsynthcore PRIVATE -O2)
add_executable(chipsynth ${CMAKE_SOURCE_DIR}/tools/chipsynth/main.cpp)
target_link_libraries(chipsynth PRIVATE chipsynthcore)
