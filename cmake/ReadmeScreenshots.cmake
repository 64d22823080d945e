# The README's screenshot, made only when asked for (cmake --build build --target readme-screenshots): it is no
# part of the default build, the install or the package. It plays the built game under Xvfb and writes
# docs/level-one.png, the one generated file the repository keeps, since it shows the game rather than feeding it.
add_custom_target(readme-screenshots
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/readme-screenshots.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/readme-screenshots
          ${CMAKE_SOURCE_DIR}/docs
  USES_TERMINAL
  COMMENT "Playing the game under Xvfb for docs/level-one.png")
add_dependencies(readme-screenshots quorvane3d data)
