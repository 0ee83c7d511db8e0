# What an install puts beside the program: the game's data files in share/huedrop, where
# src/app/asset_directory.cpp looks for them, and its desktop entry and icon where desktops look.
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/huedrop
        PATTERN huedrop.desktop EXCLUDE
        PATTERN icons EXCLUDE)
install(FILES data/huedrop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(icon_svg ${PROJECT_SOURCE_DIR}/data/icons/huedrop.svg)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Fixed sizes for the menus and docks that want a PNG, rendered from the SVG at build time by
# librsvg's rsvg-convert when it is there (scripts/install-deps brings it).
find_program(HUEDROP_RSVG_CONVERT rsvg-convert)
if(HUEDROP_RSVG_CONVERT)
  set(HUEDROP_ICON_SIZES 16 24 32 48 64 128 256)
  set(icon_pngs)
  foreach(size IN LISTS HUEDROP_ICON_SIZES)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/huedrop.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
                       COMMAND ${HUEDROP_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
                       DEPENDS ${icon_svg}
                       VERBATIM)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_pngs ${png})
  endforeach()
  add_custom_target(huedrop_icons ALL DEPENDS ${icon_pngs})
else()
  set(HUEDROP_ICON_SIZES)
  message(STATUS "rsvg-convert not found: the icon is installed as SVG only")
endif()
