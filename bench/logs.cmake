# The caller-ID database's local file, search and lookup.
tavro_bench(callerid LIBS tavro_logs)
# One activity-log entry added with the Activity Log Window shown at 1,000,
# 9,000 and 19,000 rows.
tavro_bench(actlog_window LIBS tavro_logs_ui)
