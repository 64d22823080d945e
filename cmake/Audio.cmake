# Sounds and songs: filled in by the audio recipes.
file(MAKE_DIRECTORY ${GAME_DIR}/sound ${GAME_DIR}/Music)
