// The value storage that plug-ins hold, as the table's adapters reach it.
#pragma once

#include "../files/file_names.h"
#include "../value/stores.h"
