# Foundation benchmarks: INI files read and written by both parsers.
tavro_bench(ini LIBS tavro_foundation)
