# The activity log: an entry added and re-sorted into a full log, the 12-hour
# cells, and the daily file's lines formatted and written.
tavro_bench(actlog LIBS tavro_logs)
