#pragma once
// The database layer: connections, script processor, datasets, fields, queries and
// data sources.
#include "platform/KvBancoConexao.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
