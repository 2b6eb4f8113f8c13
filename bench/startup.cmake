# Start-up of the console program to the posted login request, beside a bare
# QApplication with a QMainWindow started the same way.
tavro_bench(startup LIBS tavro_shell_ui)

# The bare QMainWindow program that bench/startup-compare starts beside the console.
if(NOT TAVRO_CORE_ONLY)
  add_executable(startup_bare_window startup_bare_window.cpp)
  target_link_libraries(startup_bare_window PRIVATE Qt6::Widgets tavro_warnings)
endif()
