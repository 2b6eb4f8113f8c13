# The page-history file writer.
tavro_bench(pagehist LIBS tavro_paging)
# The speed-dial directory's load through the real dialog, beside a DOM parse
# of the same file; and the page list's load into the paging facility dialog,
# beside reading and splitting the file's lines.
tavro_bench(speed_dial LIBS tavro_app)
tavro_bench(page_list LIBS tavro_app)
