# Start-up of the console program to the posted login request, beside a bare
# QApplication with a QMainWindow started the same way.
tavro_bench(startup LIBS tavro_shell_ui)

# The programs bench/startup-compare starts beside the console: the bare
# QMainWindow, and the replica of the console's first windows made of stock Qt
# widgets, linked to the Qt libraries the console links.
if(NOT TAVRO_CORE_ONLY)
  add_executable(startup_bare_window startup_bare_window.cpp)
  target_link_libraries(startup_bare_window PRIVATE Qt6::Widgets tavro_warnings)
  add_executable(startup_replica startup_replica.cpp)
  target_link_libraries(startup_replica PRIVATE Qt6::Widgets Qt6::Svg Qt6::Xml tavro_warnings)
endif()
