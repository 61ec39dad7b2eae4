# Run when the game is installed (install(SCRIPT) in CMakeLists.txt): writes the menu
# entry with Exec naming the executable under the prefix it is installed to now,
# which `cmake --install --prefix` may give anew after the build was configured,
# and installs it. The variables come from the install(CODE) just before.
set(exec "${DELVERDOM_MENU_BINDIR}/delverdom")
if(NOT IS_ABSOLUTE "${exec}")
  set(exec "${CMAKE_INSTALL_PREFIX}/${exec}")
endif()
file(READ "${DELVERDOM_MENU_TEMPLATE}" entry)
string(REPLACE "@DELVERDOM_EXEC@" "${exec}" entry "${entry}")
file(WRITE "${DELVERDOM_MENU_STAGED}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DELVERDOM_MENU_DATADIR}/applications" TYPE FILE
     FILES "${DELVERDOM_MENU_STAGED}")
