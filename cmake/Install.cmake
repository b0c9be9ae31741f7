# `cmake --install` puts the program and its tools in PREFIX/bin and the data
# tree in PREFIX/share/alphademo, where the program finds it from its own
# folder (DemoApp::dataLocation), so the installed copy runs from anywhere.
include(GNUInstallDirs)
foreach(program alphademo imagetool scenegen)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# Only the generated data: files a run leaves in the tree (demo.log, camera
# paths) stay behind.
install(DIRECTORY ${DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/alphademo
  FILES_MATCHING PATTERN "*.dds" PATTERN "*.font" PATTERN "*.tmdl" PATTERN "*.shd")
