# Start-up of the console program to the posted login request, beside a bare
# QApplication with a QMainWindow started the same way.
tavro_bench(startup LIBS tavro_shell_ui)
