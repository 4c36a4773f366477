#pragma once
// The INI text moved to the platform; this name stays for code written against it.
#include "platform/KvIniMemoria.h"
