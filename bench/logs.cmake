# The caller-ID database's local file, search and lookup.
tavro_bench(callerid LIBS tavro_logs)
