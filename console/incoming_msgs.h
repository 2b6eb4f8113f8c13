#pragma once
// Every incoming message class.

#include "console/incoming_actlog_msgs.h"
#include "console/incoming_channel_msgs.h"
#include "console/incoming_config_msgs.h"
#include "console/incoming_connection_msgs.h"
#include "console/incoming_console_msgs.h"
#include "console/incoming_paging_msgs.h"
#include "console/incoming_status_msgs.h"
