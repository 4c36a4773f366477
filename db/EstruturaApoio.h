#pragma once
// Pieces the start-up maintenance, the structuring runs and the settings tables
// share (not for other modules).
#include <QString>

class TKvDb;
class TZConnection;

namespace kv::estrutura {

// This workstation's own database and its temporary database among the
// connections given (their Rede in cloud mode).
TZConnection* local(TKvDb& Conexoes);
TZConnection* tmp(TKvDb& Conexoes);
// A statement on this workstation's own database whose failure must not stop the
// routine that runs it: the failure goes to the activity log. True when it ran.
bool executaLocal(const QString& sql);
// The same on the workstation's own database given.
bool executaLocal(TZConnection* Local, const QString& sql);
// The same on the workstation's own database of the connection module given; the
// failure goes to the activity log of its shared database.
bool executaLocal(TKvDb& Conexoes, const QString& sql);

}  // namespace kv::estrutura
