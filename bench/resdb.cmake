# Resource database lookups and the bit sets built from them.
tavro_bench(resource_dbase LIBS tavro_console)
