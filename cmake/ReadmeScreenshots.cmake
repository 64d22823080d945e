# The README's screenshots, made only when asked for (cmake --build build --target readme-screenshots): they are
# no part of the default build, the install or the package. They play the built game under Xvfb and write
# docs/level-one.png and docs/widescreen.png, the generated files the repository keeps, since they show the game
# rather than feeding it.
add_custom_target(readme-screenshots
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/readme-screenshots.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/readme-screenshots
          ${CMAKE_SOURCE_DIR}/docs
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/readme-widescreen.sh ${GAME_DIR} ${CMAKE_BINARY_DIR}/readme-screenshots
          ${CMAKE_SOURCE_DIR}/docs
  USES_TERMINAL
  COMMENT "Playing the game under Xvfb for docs/level-one.png and docs/widescreen.png")
add_dependencies(readme-screenshots quorvane3d data)
