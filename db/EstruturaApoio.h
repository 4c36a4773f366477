#pragma once
// Pieces the start-up maintenance, the structuring runs and the settings tables
// share (not for other modules).
#include <QString>

class TZConnection;

namespace kv::estrutura {

// This workstation's own database and its temporary database (Rede in cloud mode).
TZConnection* local();
TZConnection* tmp();
// A statement on this workstation's own database whose failure must not stop the
// routine that runs it: the failure goes to the activity log. True when it ran.
bool executaLocal(const QString& sql);

}  // namespace kv::estrutura
