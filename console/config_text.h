#pragma once
// The line-level view of the configuration file that record sections read and write.

#include "foundation/text_lines.h"

using ConfigTextWriter = TextLineWriter;
using ConfigTextReader = TextLineReader;
