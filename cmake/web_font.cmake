# The font the browser build ships: DejaVu Sans Bold cut with fontTools' pyftsubset to the
# characters the font atlas bakes (printable ASCII and Latin-1), with its kerning and its names
# (the licence among them) and without hinting, which stb_truetype does not read: 28 KB of the
# whole font's 700. tests/text checks that the cut bakes the very atlas the whole font does.
set(HUEDROP_WHOLE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(HUEDROP_WEB_FONT ${PROJECT_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf)
find_program(HUEDROP_PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(OUTPUT ${HUEDROP_WEB_FONT}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
                   COMMAND ${HUEDROP_PYFTSUBSET} ${HUEDROP_WHOLE_FONT} --unicodes=U+0020-007E,U+00A0-00FF
                           --layout-features=kern --name-IDs=* --no-hinting --output-file=${HUEDROP_WEB_FONT}
                   DEPENDS ${HUEDROP_WHOLE_FONT}
                   VERBATIM)
add_custom_target(huedrop_web_font DEPENDS ${HUEDROP_WEB_FONT})
