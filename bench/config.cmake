# Configuration file benchmarks: the largest console read and written headless.
tavro_bench(config_file LIBS tavro_shell)
