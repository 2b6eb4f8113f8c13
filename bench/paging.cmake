# The page-history file writer.
tavro_bench(pagehist LIBS tavro_paging)
